/*
 * The start window and its command-line options. LiesStartOptionen turns the arguments into
 * TStartOptionen; TZYVsoftF shows the stretched start picture, maps clicks on it back to picture
 * pixels and, through startx, opens the settings editor, the viewer, a survey window or a
 * multi-point window. It installs itself as the event filter of each window it opens, so their
 * Hide events let FensterZu end the program after a command-line start, and its closeEvent asks
 * the open windows before it quits.
 */
#include "zyvsoftf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "beschaeftigt.h"
#include "einstellungen.h"
#include "gedaechtnis.h"
#include "logleser.h"
#include "mavoform.h"
#include "mavompform.h"
#include "modal.h"
#include "programmversion.h"
#include "startbild.h"
#include "umfragefenster.h"
#include "umfrageweg.h"
#include "zuletzt.h"
#include "zyvsetf.h"

TStartbild::TStartbild(QWidget* parent) : QWidget(parent), Bild(Startbild())
{
  // A quarter of the 1208 × 743 picture, rounded up.
  setMinimumSize(302, 186);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::PointingHandCursor);
}

void TStartbild::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture is stretched to the whole widget without keeping its aspect ratio, which is why
  // inImageRect scales x and y separately.
  p.drawImage(rect(), Bild);
}

void TStartbild::mouseReleaseEvent(QMouseEvent* e)
{
  const QPoint p = e->position().toPoint();
  emit MouseUp(p.x(), p.y());
}

TStartOptionen LiesStartOptionen(const QStringList& args)
{
  TStartOptionen o;
  // Index 0 is the program. "-s" takes the next argument only when one follows; "--settime=PATH"
  // and "-sPATH" carry the path inline (mid(10) drops the 10 characters of "--settime="). Any
  // other argument that names an existing file is collected, and the rest are ignored.
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "-e" || a == "--see") o.See = true;
    else if (a == "-t" || a == "--set") o.Set = true;
    else if ((a == "-s" || a == "--settime") && i + 1 < args.size()) o.Settime = args[++i];
    else if (a.startsWith("--settime=")) o.Settime = a.mid(10);
    else if (a.startsWith("-s") && a.size() > 2 && !a.startsWith("--")) o.Settime = a.mid(2);
    else if (QFileInfo(a).isFile()) o.Dateien << a;
  }
  return o;
}

TZYVsoftF::TZYVsoftF(const TStartOptionen& optionen, QWidget* parent)
    : QWidget(parent), optionen_(optionen)
{
  setObjectName("ZYVsoftF");
  setWindowTitle("ZYVsoft");
  setWindowIcon(ProgrammIcon());
  // Half the picture plus room for the panel: 644 × 431 px.
  resize(StartbildBreite / 2 + 40, StartbildHoehe / 2 + 60);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Image1 = new TStartbild(this);
  layout->addWidget(Image1, 1);
  Panel1 = new QWidget(this);
  auto* panel = new QHBoxLayout(Panel1);
  panel->setContentsMargins(4, 4, 4, 4);
  VersionsLabel = new QLabel(QStringLiteral("Version: %1").arg(ZyvVersion), Panel1);
  // A label has no click signal, so clicks reach VersionsLabelClick through eventFilter.
  VersionsLabel->installEventFilter(this);
  BitBtn1 = new QPushButton(QString::fromStdString(Sprachtext(wSchliessen)), Panel1);
  panel->addWidget(VersionsLabel);
  panel->addStretch(1);
  panel->addWidget(BitBtn1);
  layout->addWidget(Panel1);
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  connect(Image1, &TStartbild::MouseUp, this, [this](int x, int y) { Image1MouseUp(x, y); });
  // Survey windows and the viewers of their places count for the end of the program too.
  NeuesFensterHook = [this](QWidget* w) { w->installEventFilter(this); };

  // With both --see and --set, both windows open and Autostart ends as 2.
  if (optionen_.See) {
    startx(zyv_see);
    setWindowState(Qt::WindowMinimized);
    Autostart = 1;
  }
  if (optionen_.Set) {
    startx(zyv_set);
    setWindowState(Qt::WindowMinimized);
    Autostart = 2;
  }
}

TZYVsoftF::~TZYVsoftF()
{
  NeuesFensterHook = nullptr;
  for (QWidget* w : UmfrageFensterAlle()) delete w;
  // The QPointer of a multi-point window that has already freed itself is null, and deleting it
  // does nothing.
  for (auto& mp : mehrpunkt_) delete mp.data();
  // The viewer and the settings editor are made without a parent in startx, so they are deleted
  // here explicitly.
  delete ViewerForm;
  delete SetForm;
}

void TZYVsoftF::showEvent(QShowEvent* e)
{
  QWidget::showEvent(e);
  // After an autostart the start window is minimised; activating the mode's window keeps the focus
  // on that window.
  if (Autostart == 1 && ViewerForm) ViewerForm->activateWindow();
  if (Autostart == 2 && SetForm) SetForm->activateWindow();
}

void TZYVsoftF::closeEvent(QCloseEvent* e)
{
  // Closing is refused while busy. Only the viewer and the survey windows are asked before
  // quitting; the settings editor and the multi-point windows are not.
  if (Beschaeftigt()) {
    e->ignore();
    return;
  }
  if (ViewerForm && ViewerForm->isVisible() && !ViewerForm->close()) {
    e->ignore();
    return;
  }
  for (QWidget* w : UmfrageFensterAlle()) {
    if (w->isVisible() && !w->close()) {
      e->ignore();
      return;
    }
  }
  e->accept();
  // Quitting is explicit because the application is set not to quit when its last window closes.
  QApplication::quit();
}

bool TZYVsoftF::eventFilter(QObject* o, QEvent* e)
{
  if (o == VersionsLabel && e->type() == QEvent::MouseButtonRelease) VersionsLabelClick();
  // Checked once the hide is done; a minimised window stays visible to Qt.
  if (o != VersionsLabel && e->type() == QEvent::Hide)
    QTimer::singleShot(0, this, [this] { FensterZu(); });
  // The event is passed on unchanged, so the watched windows still receive it.
  return QWidget::eventFilter(o, e);
}

void TZYVsoftF::FensterZu()
{
  // This only acts after a command-line start; a start window that is shown and not minimised
  // keeps the program running.
  if (Autostart == 0 || (isVisible() && !isMinimized())) return;
  if ((ViewerForm && ViewerForm->isVisible()) || (SetForm && SetForm->isVisible())) return;
  for (const auto& mp : mehrpunkt_)
    if (mp && mp->isVisible()) return;
  for (QWidget* w : UmfrageFensterAlle())
    if (w->isVisible()) return;
  // close() runs closeEvent, which asks the viewer and the survey windows and then quits.
  close();
}

void TZYVsoftF::VersionsLabelClick() { Expertenmodus = true; }

bool TZYVsoftF::inImageRect(int x, int y, const QRect& bereich) const
{
  // A zero-sized widget would make the scale below a division by zero.
  if (Image1->width() <= 0 || Image1->height() <= 0) return false;
  // Widget pixels become picture pixels: in a 604 px wide widget showing the 1208 px picture, x =
  // 450 becomes 900, which lies inside ViewerBereich (830 to 1052).
  const double px = x * (double(Image1->Bild.width()) / Image1->width());
  const double py = y * (double(Image1->Bild.height()) / Image1->height());
  return bereich.left() <= px && px <= bereich.right() && bereich.top() <= py &&
         py <= bereich.bottom();
}

void TZYVsoftF::Image1MouseUp(int x, int y)
{
  // The two areas do not overlap in height (110–330 and 393–615), so one click starts at most one
  // mode.
  if (inImageRect(x, y, ViewerBereich)) startx(zyv_see);
  if (inImageRect(x, y, SetBereich)) startx(zyv_set);
}

void TZYVsoftF::startx(TZYVptyp mode)
{
  if (Beschaeftigt()) return;  // the viewer is reading or saving a log
  if (mode == zyv_set) {
    // There is one settings editor for the whole run, and the --settime path is given to it only
    // when it is made.
    if (!SetForm) {
      SetForm = new TZYVSetF(nullptr);
      SetForm->installEventFilter(this);
      if (!optionen_.Settime.isEmpty()) SetForm->SetzeSettime(optionen_.Settime);
    }
    SetForm->Zeige();
    return;
  }
  // A file named on the command line opens at once, the first time; then the dialog asks.
  QString datei;
  if (!optionen_.Dateien.isEmpty()) {
    // Only the last file named is opened, and the list is cleared so that later clicks ask through
    // the dialog.
    datei = optionen_.Dateien.last();
    optionen_.Dateien.clear();
  } else {
    datei = OeffnenDialog(this, QString(), "Logdateien (*)",
                          StartOrt(QStringLiteral("Oeffnen"), QDir::currentPath()));
    // The chosen file's place is remembered under the same key the dialog took its start place
    // from.
    OrtMerken(QStringLiteral("Oeffnen"), datei);
  }
  if (datei.isEmpty() || !QFileInfo(datei).isFile()) return;
  if (IstUmfrageDatei(datei)) {
    UmfrageFensterOeffnen(datei);
    return;
  }
  if (IstMehrpunktDatei(datei.toStdString())) {
    // When MitDatei returns null, nothing opens; kept as a QPointer, the window's entry becomes
    // null once it frees itself.
    if (auto* mp = TMavoMPForm::MitDatei(datei)) {
      mehrpunkt_.emplace_back(mp);
      mp->installEventFilter(this);
      mp->show();
      ZuletztMerken(datei);
    }
    return;
  }
  if (!ViewerForm) {
    ViewerForm = new TMAVOForm(nullptr);
    ViewerForm->setWindowIcon(ProgrammIcon());
    ViewerForm->installEventFilter(this);
    // Opened from inside the viewer, a multi-point file becomes an application-modal child of the
    // viewer rather than a tracked window.
    ViewerForm->MehrpunktOeffnen = [this](const QString& name) {
      auto* mp = TMavoMPForm::MitDatei(name, ViewerForm);
      if (!mp) return false;
      mp->setWindowModality(Qt::ApplicationModal);
      mp->show();
      return true;
    };
    ViewerForm->UmfrageOeffnen = [](const QString& name) {
      return UmfrageFensterOeffnen(name) != nullptr;
    };
    // The viewer's saved state is loaded only once, when the viewer is made.
    ViewerForm->ZustandLaden();
  }
  // Reading replaces the open measurement: unsaved changes are asked for first.
  if (!ViewerForm->GespeichertOderVerworfen()) return;
  ViewerForm->LadeDatei(datei);
  ViewerForm->show();
  ViewerForm->raise();
}
