/*
 * Builds the progress window and turns each reported fraction into elapsed, remaining and total
 * time, plus the expected end as a time of day. Update(0) records the start from the replaceable
 * clock Uhr, and later calls extrapolate from that start. Each call then sets the bar on a scale
 * of 0 to 1000, lets pending events run and calls FortschrittHook. Cancel only sets a flag that
 * the caller polls, while Escape and the close button are swallowed, so the window stays until the
 * caller ends it.
 */
#include "fortschritt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "dauertext.h"
#include "sprache.h"
#include "zahlformat.h"

namespace {

QLabel* NeuesLabel(const char* name, QWidget* parent, const QString& text = QString())
{
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QString Dauer(double tage, const QLocale& locale)
{
  const QString sep = locale.decimalPoint();
  // DauerText takes a single char as its decimal separator, so a locale separator that is not one
  // ASCII character falls back to '.'.
  const char decsep = sep.size() == 1 && sep[0].unicode() < 128 ? char(sep[0].unicode()) : '.';
  return QString::fromStdString(DauerText(tage, Sprache, decsep));
}

// The zone ("t") would name the zone of the PC, but our times are local times without one.
QString OhneZone(const QString& format)
{
  QString out;
  bool zitat = false;
  // Apostrophes toggle quoted literal text, and a 't' inside quotes is kept. An unquoted 't' is
  // dropped together with the spaces before it, and leading spaces are never copied; for example
  // "HH:mm:ss t" gives "HH:mm:ss".
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == QLatin1Char('\'')) zitat = !zitat;
    if (zitat || c != QLatin1Char('t')) {
      if (!(out.isEmpty() && c.isSpace())) out += c;
      continue;
    }
    while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
  }
  return out.trimmed();
}

}  // namespace

std::function<void(TProgressForm&)> FortschrittHook;

QString LangeUhrzeit(TDateTime t, const QLocale& locale)
{
  const TDatumZeit d = DecodeDateTime(t);
  // Only the time of day is formatted, so an end that falls on a later day shows just its hour and
  // minute.
  return locale.toString(QTime(d.Stunde, d.Minute, d.Sekunde, d.MSek),
                         OhneZone(locale.timeFormat(QLocale::LongFormat)));
}

TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
  // The window is application-modal even though it is shown without exec: the caller's work goes
  // on while other windows get no input.
  setWindowModality(Qt::ApplicationModal);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  const auto text = [](TWord w) { return QString::fromStdString(Sprachtext(w)); };
  Cschon = NeuesLabel("Cschon", GroupBox1, text(wschon));
  Lschon = NeuesLabel("Lschon", GroupBox1);
  Cnoch = NeuesLabel("Cnoch", GroupBox1, text(wnoch));
  Lnoch = NeuesLabel("Lnoch", GroupBox1);
  CGesamt = NeuesLabel("CGesamt", GroupBox1, text(wgesamt));
  Lges = NeuesLabel("Lges", GroupBox1);
  Cfertigum = NeuesLabel("Cfertigum", GroupBox1, text(wfertigum));
  Lfertig = NeuesLabel("Lfertig", GroupBox1);
  ProgressBar1 = new QProgressBar(GroupBox1);
  ProgressBar1->setObjectName("ProgressBar1");
  // A range of 0 to 1000 gives steps of a tenth of a percent; Update scales the fraction to it.
  ProgressBar1->setRange(0, 1000);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  auto* raster = new QGridLayout(GroupBox1);
  QLabel* paare[][2] = {{Cschon, Lschon}, {Cnoch, Lnoch}, {CGesamt, Lges}, {Cfertigum, Lfertig}};
  for (int i = 0; i < 4; ++i) {
    raster->addWidget(paare[i][0], i, 0);
    raster->addWidget(paare[i][1], i, 1);
  }
  raster->setColumnStretch(1, 1);
  raster->setRowStretch(4, 1);
  raster->addWidget(ProgressBar1, 5, 0, 1, 2);

  auto* knoepfe = new QDialogButtonBox(this);
  AbbrechenB = knoepfe->addButton(text(wAbbrechen), QDialogButtonBox::RejectRole);
  AbbrechenB->setObjectName("AbbrechenB");
  // Without auto-default, Cancel does not become the default button when focused, so Enter does
  // not cancel.
  AbbrechenB->setAutoDefault(false);
  connect(AbbrechenB, &QPushButton::clicked, this, [this] {
    abgebrochen_ = true;
    AbbrechenB->setEnabled(false);  // said once; the work stops at its next report
  });

  auto* rahmen = new QVBoxLayout(this);
  rahmen->addWidget(GroupBox1);
  rahmen->addWidget(knoepfe);
  resize(360, 200);
}

void TProgressForm::closeEvent(QCloseEvent* e)
{
  // The work goes on, and with it this window; its caller ends it.
  e->ignore();
}

void TProgressForm::Update(double fraction)
{
  try {
    // Exactly 0 restarts the clock; the time labels keep their old text until the next nonzero
    // fraction.
    if (fraction == 0) {
      Startzeitpunkt = Uhr();
    } else {
      const QLocale locale;
      const double elapsed = Uhr() - Startzeitpunkt;
      // This is a linear extrapolation: 0.25 done after 2 minutes gives a total of 8 minutes, 6
      // remaining, and an end at the start plus 8 minutes.
      const double total = elapsed / fraction;
      Lnoch->setText(Dauer((1 - fraction) * total, locale));
      Lschon->setText(Dauer(elapsed, locale));
      Lges->setText(Dauer(total, locale));
      Lfertig->setText(LangeUhrzeit(Startzeitpunkt + total, locale));
    }
    anteil_ = fraction;
    // The clamp keeps a fraction outside [0, 1] on the bar; for example 1.2 gives 1200, which is
    // held at 1000.
    ProgressBar1->setValue(std::clamp(NaechsteGanzzahl(1000 * fraction), 0, 1000));
    // This lets the window repaint and lets Cancel clicks arrive while the caller's loop keeps the
    // thread busy.
    QCoreApplication::processEvents();
    if (FortschrittHook) FortschrittHook(*this);
  } catch (const std::exception& e) {
    setWindowTitle(QString::fromUtf8(e.what()));
  }
}
