/*
 * Builds the about window, which shows a name panel, a version line and the change history with
 * the newest entry first. Clicking the panel shows the part of the program path before the bundle
 * marker, then writes "de" into the language file through SchreibeSprachdatei. SchreibeSprachdatei
 * writes a temporary file and renames it over the target. VersionsZeile puts ZyvVersion and the
 * build stamp constants into one line. TZiehPanel turns a left press and a release inside it into
 * Click, and a move past the drag distance into a drag of its text.
 */
#include "ueber.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "modal.h"
#include "programmversion.h"
#include "sprache.h"

namespace {

constexpr const char* Baudatum = "2021/06/11";
constexpr const char* Bauzeit = "12:08:40";

// Entry i is the change of version 163 + i; shown newest first.
constexpr const char* Aenderungen[] = {
    "163 Splitter eingefuegt",
    "164 Fehler bei Werteskala beseitigt; Breite von HIstogrammen an Einstellung angeglichen",
    "165 einheitenumrechnung nT mG",
    "166 Besserer Umgang mit kaputten Tondateien",
    "167 MacOSX Problem geloest",
    "168 Timer eingeschaltet, Werte in Hints abgeschaltet",
    "169 Umgang mit negativen GPS-Koordinaten geaendert",
    "170 Umrechnung Intensitaet in Feldstaerke; Zeitsetzen ueber Kommentar",
    "171 Grenzwerte Magnetostatik geaendert",
    "172 Grenzwerte Magnetostatik geaendert",
    "173 Catalina Update. KR40A plus KRW40C (opt.). Fix decimal places in mG",
    "174 Big Sur Update. Fix issue with 9PM files.",
    "175 Fix issue with codepage.",
    "176 Fix issue with Configuration window.",
};

// The text that ends the bundle folder in the program path; Panel3Click shows everything before
// its first occurrence.
constexpr const char* Buendelende = "MacOS/ZYVsoft";

}  // namespace

QString VersionsZeile()
{
  // The two-argument arg fills %2 and %3 in one pass.
  return QStringLiteral("Version: %1 %2 %3").arg(ZyvVersion).arg(Baudatum, Bauzeit);
}

std::string SchreibeSprachdatei(const std::string& pfad, const std::string& code)
{
  namespace fs = std::filesystem;
  // Reads errno when called, so each caller builds the message before any other call can change
  // errno (see the remove below).
  const auto nichtGeschrieben = [&pfad] {
    const int grund = errno ? errno : EIO;  // a stream may fail without a system error
    return SprachtextMit(wNichtGeschrieben, {pfad, std::strerror(grund)});
  };
  // Writing to pfad + ".tmp" and renaming that over pfad leaves an existing file untouched when
  // the write fails; for "lang" the text first goes to "lang.tmp".
  const std::string temp = pfad + ".tmp";
  {
    // Cleared so that an errno left over from earlier work is not reported as the reason.
    errno = 0;
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return nichtGeschrieben();
    f << code << '\n';
    // close flushes, and a failed flush, such as on a full disk, shows only in the stream state
    // after it, so the check follows close.
    f.close();
    if (!f) {
      const std::string meldung = nichtGeschrieben();
      std::error_code ec;
      fs::remove(temp, ec);
      return meldung;
    }
  }
  std::error_code ec;
  // The error_code overloads report failure in ec instead of throwing; on failure the temporary
  // file is removed so none is left beside the target.
  fs::rename(temp, pfad, ec);
  if (ec) {
    std::error_code ignoriert;
    fs::remove(temp, ignoriert);
    return SprachtextMit(wNichtErsetzt, {pfad, ec.message()});
  }
  // Empty means success; callers test the result with empty().
  return std::string();
}

TZiehPanel::TZiehPanel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
  // Drag enter and move events only reach a widget that accepts drops.
  setAcceptDrops(true);
}

void TZiehPanel::mousePressEvent(QMouseEvent* e)
{
  // Only a left press arms a drag or click; druck_ is stored for every press but is read only
  // while gedrueckt_ is set.
  gedrueckt_ = e->button() == Qt::LeftButton;
  druck_ = e->position().toPoint();
  QLabel::mousePressEvent(e);
}

void TZiehPanel::mouseMoveEvent(QMouseEvent* e)
{
  if (gedrueckt_ &&
      (e->position().toPoint() - druck_).manhattanLength() >= QApplication::startDragDistance()) {
    // Disarmed before the drag starts, so the release that ends it emits no Click.
    gedrueckt_ = false;
    auto* daten = new QMimeData;
    daten->setText(text());
    // QDrag takes ownership of the mime data; exec blocks until the drag ends.
    auto* drag = new QDrag(this);
    drag->setMimeData(daten);
    drag->exec(Qt::MoveAction);
    return;
  }
  QLabel::mouseMoveEvent(e);
}

void TZiehPanel::mouseReleaseEvent(QMouseEvent* e)
{
  // Decided before gedrueckt_ is cleared: a click needs an armed left press and a release inside
  // the panel.
  const bool klick =
      gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  gedrueckt_ = false;
  QLabel::mouseReleaseEvent(e);
  if (klick) emit Click();
}

void TZiehPanel::dragEnterEvent(QDragEnterEvent* e)
{
  e->acceptProposedAction();
}
void TZiehPanel::dragMoveEvent(QDragMoveEvent* e)
{
  e->acceptProposedAction();
}
void TZiehPanel::dropEvent(QDropEvent* e)
{
  // An ignored drop makes no move happen, even when the panel's text is dropped back onto itself.
  e->ignore();
}

TAboutForm::TAboutForm(QWidget* owner)
    : QDialog(owner, Qt::Tool), Programmpfad(QCoreApplication::applicationFilePath())
{
  setWindowTitle(QStringLiteral("ZYV Soft"));
  Panel3 = new TZiehPanel(QStringLiteral("ZYVsoft"), this);
  Panel3->setObjectName("Panel3");
  Panel3->setAlignment(Qt::AlignCenter);
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont schrift(QStringLiteral("Sans"));
  schrift.setPointSize(20);
  Panel3->setFont(schrift);
  Panel3->setMinimumHeight(56);
  connect(Panel3, &TZiehPanel::Click, this, &TAboutForm::Panel3Click);

  L_Version = new QLabel(this);
  L_Version->setObjectName("L_Version");
  L_Version->setAlignment(Qt::AlignCenter);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
  BitBtn1->setObjectName("BitBtn1");
  // As the default button, Enter closes the window with accept.
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  auto* unten = new QHBoxLayout;
  unten->addStretch();
  unten->addWidget(BitBtn1);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Panel3);
  spalte->addWidget(L_Version);
  // Stretch factor 1 gives the list all extra height.
  spalte->addWidget(ListBox1, 1);
  spalte->addLayout(unten);
  resize(520, 360);
}

void TAboutForm::showEvent(QShowEvent* e)
{
  L_Version->setText(VersionsZeile());
  // Filled afresh, so showing the window a second time does not repeat the history.
  ListBox1->clear();
  for (auto it = std::rbegin(Aenderungen); it != std::rend(Aenderungen); ++it)
    ListBox1->addItem(QString::fromUtf8(*it));
  QDialog::showEvent(e);
}

void TAboutForm::Panel3Click()
{
  const std::string pfad = Programmpfad.toStdString();
  // When the marker is absent, an empty text is shown.
  const auto p = pfad.find(Buendelende);
  ZeigeMeldung(this,
               p == std::string::npos ? QString() : QString::fromStdString(pfad.substr(0, p)));
  // Outside a bundle the file lies under the working directory, where "Resources" may well be
  // missing: say so instead of failing with an unhandled error.
  const std::string fehler = SchreibeSprachdatei(Sprachdatei(pfad), "de");
  // Only a failed write produces a second message.
  if (!fehler.empty()) ZeigeMeldung(this, QString::fromStdString(fehler));
}
