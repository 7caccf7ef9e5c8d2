// The wizard window: creation, the buttons, saving CONFIG.ZYV and closing.
#include "zyvsetf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "assistent.h"
#include "configzyv.h"
#include "voreinst.h"

namespace {
QString T(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}
}  // namespace

TZYVSetF::TZYVSetF(QWidget* parent) : QWidget(parent, Qt::Window)
{
  setObjectName("ZYVSetF");
  setWindowTitle("ZYVset");
  Programmpfad = QCoreApplication::applicationFilePath();
  Uhr = [] { return Jetzt(); };
  // Returns the first selected file, or an empty string when the dialog is cancelled.
  SpeichernDialog = [this] {
    QFileDialog d(this);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // A card mounted with lower-case names shows "config.zyv".
    d.setNameFilter("ZYV (*.ZYV *.zyv)");
    d.setDefaultSuffix("ZYV");
    d.selectFile("CONFIG.ZYV");
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles()[0]
                                                                         : QString();
  };
  NamensDialog = [this](QString& name) {
    bool ok = false;
    name = QInputDialog::getText(this, T(wBezeichnung), T(wBezeichnungeingeben), QLineEdit::Normal,
                                 QString(), &ok);
    return ok;
  };
  Fehlermeldung = [this](const QString& text) { QMessageBox::critical(this, "ZYVset", text); };

  auto* haupt = new QVBoxLayout(this);
  haupt->setContentsMargins(0, 0, 0, 0);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  haupt->addWidget(PageControl, 1);

  TastenPanel = new QWidget(this);
  TastenPanel->setObjectName("TastenPanel");
  auto* tasten = new QHBoxLayout(TastenPanel);
  BitBtn1 = new QPushButton(TastenPanel);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton(TastenPanel);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setDefault(true);
  tasten->addWidget(BitBtn1);
  tasten->addStretch(1);
  tasten->addWidget(BitBtn2);
  haupt->addWidget(TastenPanel);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);  // one press of OK; the window stays alive after closing
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(1000);

  // The Timer tab is built first, so it is tab 0. It is entered in Seitenarten as esNix before
  // BaueSeite appends each settings page, which keeps each Seitenarten index equal to its tab
  // index.
  BaueTimerSheet();
  Seitenarten.push_back(esNix);
  BaueSeite(esGereinstellungen);
  if (Expertenmodus) BaueSeite(esIntern);
  // SetzeTexte names tab 0, so it has to run after BaueTimerSheet has added that tab.
  SetzeTexte();

  BitBtn3 = new QPushButton(T(walsvoreinstellunginzyvsoftinispeichern), TastenPanel);
  BitBtn3->setObjectName("BitBtn3");
  // Inserted at position 1, between BitBtn1 and the stretch, so it stands to the left of the free
  // space.
  tasten->insertWidget(1, BitBtn3);

  connect(BitBtn1, &QPushButton::clicked, this, &TZYVSetF::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TZYVSetF::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TZYVSetF::BitBtn3Click);
  connect(Timer1, &QTimer::timeout, this, &TZYVSetF::Timer1Timer);
  connect(Timer2, &QTimer::timeout, this, &TZYVSetF::Timer2Timer);
  connect(PageControl, &QTabWidget::currentChanged, this, &TZYVSetF::NotebookPageChanged);
  // The default button and the abort button answer Enter and Escape as in a dialog.
  for (auto taste : {Qt::Key_Return, Qt::Key_Enter})
    connect(new QShortcut(QKeySequence(taste), this), &QShortcut::activated, BitBtn2,
            &QPushButton::click);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, BitBtn1,
          &QPushButton::click);
  // Called once by hand because currentChanged was connected only after the tabs were added. It
  // disables BitBtn3 while the Timer tab is current, since presets belong to the settings pages.
  NotebookPageChanged();
  Timer2Timer();  // the PC time shows at once, not a second later
  Timer2->start();

  // The height is capped at 50 below the available screen height and kept at 200 or more. For
  // example, an available height of 600 gives 550; the window is then centred on the primary
  // screen.
  int hoehe = 680;
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    hoehe = std::min(hoehe, s->availableGeometry().height() - 50);
    resize(835, std::max(hoehe, 200));
    move(s->availableGeometry().center() - rect().center());
  } else {
    resize(835, hoehe);
  }
}

TZYVSetF::~TZYVSetF() = default;

void TZYVSetF::SetzeTexte()
{
  PageControl->setTabText(0, T(wZeitsteuerung));
  BitBtn1->setText(T(wAbbrechen));
  BitBtn2->setText(T(walsconfigzyvspeichern));
}

void TZYVSetF::SetzeSettime(const QString& pfad)
{
  settime_ = pfad;
}

void TZYVSetF::Zeige()
{
  show();
  raise();
  activateWindow();
}

void TZYVSetF::showEvent(QShowEvent* e)
{
  QWidget::showEvent(e);
  // Only a show caused by the program starts the automatic OK; a spontaneous show, such as
  // restoring a minimised window, does not start it again.
  if (!settime_.isEmpty() && !e->spontaneous()) Timer1->start();
}

void TZYVSetF::closeEvent(QCloseEvent* e)
{
  if (VoreinstGeaendert) SpeichereVoreinstellungen();
  e->accept();
}

void TZYVSetF::Timer1Timer()
{
  Timer1->stop();
  // Goes through BitBtn2Click exactly as if the user had pressed OK.
  BitBtn2->click();
}

void TZYVSetF::BitBtn1Click()
{
  close();
}

void TZYVSetF::BitBtn3Click()
{
  SpeichereAlsVoreinstellung();
}

void TZYVSetF::NotebookPageChanged()
{
  // Tabs after index 0 are settings pages, and saving a preset is possible only there.
  BitBtn3->setEnabled(PageControl->currentIndex() > 0);
}

void TZYVSetF::BitBtn2Click()
{
  TConfigZYV c;
  // Every value is taken, -1 included: a setting left at -1 (or without a choice) is not
  // written, rather than written as 0.
  for (int i = 0; i < EinstAnzahl; ++i) c.Einstellwerte[i] = LeseEinstellung(i);
  if (Einschalt_Zeit->isChecked()) {
    // The on-time is written only when the time option is chosen. The off-time is written only
    // together with it, and not with Ausschalt_Normal.
    c.SetEinschaltzeit(LeseZeit(Einschalt_Datum, Einschalt_Std, Einschalt_Min, Einschalt_Sek));
    if (!Ausschalt_Normal->isChecked())
      c.SetAusschaltzeit(LeseZeit(Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek));
  }
  // A lambda, so the PC clock can be read a second time after the save dialog.
  auto uhrzeit = [&] {
    return vomPCButton->isChecked() ? Uhr() : LeseZeit(Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek);
  };
  c.Zeit = uhrzeit();

  // The target is chosen in this order: the settime path, then the card target derived from the
  // program path, then the dialog. Cancelling the dialog closes the window without writing.
  QString ziel = settime_;
  if (ziel.isEmpty()) ziel = QString::fromStdString(KartenZiel(Programmpfad.toStdString()));
  if (ziel.isEmpty()) {
    ziel = SpeichernDialog();
    if (ziel.isEmpty()) {
      close();
      return;
    }
    c.Zeit = uhrzeit();  // the PC time of the confirmation
  }
  try {
    SchreibeKonfiguration(c, ziel.toStdString());
  } catch (const std::exception& e) {
    Fehlermeldung(QString::fromStdString(e.what()));
    return;
  }
  close();
}
