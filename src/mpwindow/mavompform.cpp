/*
 * Builds the multi-point window and fills it with data sets. The constructor puts a paint box and
 * a vertical scroll bar side by side. It creates the actions, the File and Edit menus and the
 * chart popup, and connects each of them to its handler. Both factories and LadeMPDatei pass each
 * data set through AddDatensatz, which keeps Bilder in step with Datensaetze, and then call
 * Neuaufbau. Neuaufbau derives the scroll range, the single-chart submenu and the RF command's
 * visibility from the current data sets. The two static function objects hold the default message
 * box and dialog runner, and both can be reassigned.
 */
#include "mavompform.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <stdexcept>

#include "dateihinweis.h"
#include "hfeinheitdialog.h"
#include "mpdatei.h"
#include "sprache.h"

namespace {
QString Text(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}
}  // namespace

// Default: a critical message box with the application name as its title, parented to the given
// widget.
std::function<void(QWidget*, const QString&)> TMavoMPForm::MeldungZeigen = [](QWidget* parent,
                                                                              const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationName(), text);
};

// Default: runs the dialog modally and reports true only when it ends with Accepted.
std::function<bool(THFEinheitF&)> TMavoMPForm::HFDialogAusfuehren = [](THFEinheitF& dialog) {
  return dialog.exec() == QDialog::Accepted;
};

TMavoMPForm::TMavoMPForm(QWidget* owner) : QMainWindow(owner)
{
  // Closing the window deletes it; ModalZeigen relies on the destroyed signal that follows.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("ZYVsee 9PM"));
  resize(856, 582);

  auto* mitte = new QWidget(this);
  auto* layout = new QHBoxLayout(mitte);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The paint box gets no parent here; addWidget gives it the central widget as parent.
  PaintBox = new TMPPaintBox(this);
  ScrollBar = new QScrollBar(Qt::Vertical, mitte);
  ScrollBar->setFixedWidth(15);
  layout->addWidget(PaintBox, 1);
  layout->addWidget(ScrollBar);
  setCentralWidget(mitte);
  DateiHinweis = new TDateiHinweis(mitte);
  // Every change of the scroll position repaints the grid.
  connect(ScrollBar, &QScrollBar::valueChanged, PaintBox, qOverload<>(&QWidget::update));

  // Collects drag movement and applies it in one step; ZeichneRaster later adjusts the interval to
  // the paint time.
  IdleTimer1 = new QTimer(this);
  IdleTimer1->setInterval(50);
  connect(IdleTimer1, &QTimer::timeout, this, &TMavoMPForm::IdleTimer1Timer);

  // Every action is a child of the window, so it lives as long as the window does.
  auto aktion = [this](const QString& text) { return new QAction(text, this); };
  BeendenA = aktion(Text(wBeenden));
  BildExportA = aktion(Text(wBildExportieren) + "...");
  GraphenKopierenA = aktion(Text(wAllesKopieren));
  AHFEinheit = aktion(Text(wEinheitenUmrechnen));
  rel_absA = aktion(QStringLiteral("Absolutwert"));
  rel_maxA = aktion(QStringLiteral("relativ zum Maximalwert"));
  rel_avgA = aktion(QStringLiteral("relativ zum Mittelwert"));
  rel_minA = aktion(QStringLiteral("relativ zum Minimalwert"));
  Amgnt = aktion(QStringLiteral("nt -> mG"));
  // The data holds the direction passed to MPTeslaGauss; ntmgClick stores the next one after each
  // use.
  Amgnt->setData(1);
  einzGrKopierenPU = aktion(Text(weinzelnenGraphenKopieren));
  // Tag -2 makes einzgrkopierenClick copy the chart under the mouse (AktGraph) rather than a fixed
  // index.
  einzGrKopierenPU->setData(-2);
  connect(BeendenA, &QAction::triggered, this, &QWidget::close);
  connect(BildExportA, &QAction::triggered, this, &TMavoMPForm::BildExportAExecute);
  connect(GraphenKopierenA, &QAction::triggered, this, &TMavoMPForm::GraphenKopierenAExecute);
  connect(AHFEinheit, &QAction::triggered, this, &TMavoMPForm::AHFEinheitExecute);
  connect(Amgnt, &QAction::triggered, this, [this] { ntmgClick(Amgnt); });
  connect(einzGrKopierenPU, &QAction::triggered, this, [this] { einzgrkopierenClick(-2); });
  // The four relative modes share one handler, which tells them apart by the sender; their check
  // marks are set in GraphPopupPopup just before the popup shows.
  for (QAction* a : {rel_absA, rel_maxA, rel_avgA, rel_minA}) {
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, a] { rel_absAExecute(a); });
  }

  MDatei = menuBar()->addMenu(Text(wdatei));
  MDatei->addAction(BildExportA);
  MDatei->addSeparator();
  MDatei->addAction(BeendenA);
  BearbeitenM = menuBar()->addMenu(Text(wbearbeiten));
  BearbeitenM->addAction(GraphenKopierenA);
  // This submenu is empty here; Neuaufbau fills it with one entry per data set.
  einzgrkopieren = BearbeitenM->addMenu(Text(weinzelnenGraphenKopieren));
  BearbeitenM->addAction(Amgnt);
  BearbeitenM->addAction(AHFEinheit);
  // A second nT/mG command, with its own direction, appended to the Edit menu.
  AmgntZweit = aktion(QStringLiteral("nT -> mG"));
  // This action keeps its direction in its own data, so it toggles independently of Amgnt.
  AmgntZweit->setData(1);
  connect(AmgntZweit, &QAction::triggered, this, [this] { ntmgClick(AmgntZweit); });
  BearbeitenM->addAction(AmgntZweit);

  GraphPopup = new QMenu(this);
  GraphPopup->addAction(einzGrKopierenPU);
  GraphPopup->addSeparator();
  GraphPopup->addActions({rel_absA, rel_maxA, rel_avgA, rel_minA});
  GraphPopup->addSeparator();
  GraphPopup->addAction(Amgnt);
  // The check marks of the relative modes are refreshed each time the popup is about to open.
  connect(GraphPopup, &QMenu::aboutToShow, this, &TMavoMPForm::GraphPopupPopup);

  // Hidden until Neuaufbau finds a data set with unit code 'U'.
  AHFEinheit->setVisible(false);
}

TMavoMPForm::~TMavoMPForm() = default;

TMavoMPForm* TMavoMPForm::MitDatei(const QString& dateiname, QWidget* owner)
{
  // If the name lacks the multi-point extension, LadeMPDatei returns without throwing, and an
  // empty window is returned.
  QPointer<TMavoMPForm> form = new TMavoMPForm(owner);
  try {
    form->LadeMPDatei(dateiname);
  } catch (const std::exception& e) {
    // The message is parented to the owner, because the new window is about to be deleted.
    MeldungZeigen(owner, QString::fromStdString(e.what()));
    delete form;
    return nullptr;
  }
  return form;
}

// Null entries are skipped by AddDatensatz; Neuaufbau runs once after all sets have been added.
TMavoMPForm* TMavoMPForm::MitDatensaetzen(TMPDatensaetze datensaetze, QWidget* owner)
{
  auto* form = new TMavoMPForm(owner);
  for (auto& ds : datensaetze) form->AddDatensatz(std::move(ds));
  form->Neuaufbau();
  return form;
}

void TMavoMPForm::ModalZeigen()
{
  // Blocks in a local event loop until the window is destroyed, which WA_DeleteOnClose triggers
  // after close. When this returns, the object no longer exists and must not be used.
  QEventLoop schleife;
  connect(this, &QObject::destroyed, &schleife, &QEventLoop::quit);
  setWindowModality(Qt::ApplicationModal);
  show();
  schleife.exec();
}

void TMavoMPForm::LadeMPDatei(const QString& dateiname)
{
  const std::string name = dateiname.toStdString();
  // A non-multi-point name leaves the window unchanged and reports no error.
  if (!IstMPDateiname(name)) return;
  // The old sets are cleared before reading, so after a failed read only the sets read from this
  // file remain.
  Datensaetze.clear();
  Bilder.clear();
  setWindowTitle(QStringLiteral("ZYV Soft MPM: ") + dateiname);
  Dateiname = dateiname;
  TMPLesergebnis erg = LeseMPDatei(name);
  // The sets read before an error are still added and shown, and only then is the error thrown.
  for (auto& ds : erg.Datensaetze) AddDatensatz(std::move(ds));
  Neuaufbau();
  if (!erg.Ok()) throw std::runtime_error(erg.Fehler);
}

void TMavoMPForm::AddDatensatz(std::unique_ptr<TMPDataSet> datensatz)
{
  // A null data set is ignored.
  if (!datensatz) return;
  Datensaetze.push_back(std::move(datensatz));
  // One default cache entry per set keeps Bilder index-aligned with Datensaetze.
  Bilder.emplace_back();
}

int TMavoMPForm::Spalten() const
{
  // Example: a width of 841 gives 2 columns; a width of 300 gives 0, raised to 1.
  return std::max(1, PaintBox->width() / Rastermass);
}

int TMavoMPForm::Scrollbereich() const
{
  const int n = static_cast<int>(Datensaetze.size());
  // Rounds the row count up: 5 sets in 2 columns make 3 rows, 3 × 350 = 1050 pixels.
  return (n + Spalten() - 1) / Spalten() * Rastermass;
}

void TMavoMPForm::Neuaufbau()
{
  if (!AHFEinheit) return;  // a resize while the window is still being built
  // Keeps the picture cache index-aligned after data sets were added or removed.
  Bilder.resize(Datensaetze.size());
  // Qt counts the scroll position up to the range minus the page.
  const int seite = PaintBox->height();
  ScrollBar->setPageStep(seite);
  // One arrow step moves the grid by 35 pixels.
  ScrollBar->setSingleStep(Rastermass / 10);
  // Example: a grid of 1050 pixels and a box 500 pixels high give the range 0..550; a grid shorter
  // than the box gives 0..0.
  ScrollBar->setRange(0, std::max(0, Scrollbereich() - seite));

  // Rebuilt from scratch, so the entries follow the current names and count. Each entry carries
  // its index both in its data and in its handler.
  einzgrkopieren->clear();
  for (size_t i = 0; i < Datensaetze.size(); ++i) {
    QAction* a = einzgrkopieren->addAction(QString::fromStdString(Datensaetze[i]->Bezeichnung));
    a->setData(static_cast<int>(i));
    connect(a, &QAction::triggered, this, [this, i] { einzgrkopierenClick(static_cast<int>(i)); });
  }
  // The RF unit command is visible only while some data set has unit code 'U'.
  AHFEinheit->setVisible(MPHatHFKanal(Datensaetze));
  PaintBox->update();
}
