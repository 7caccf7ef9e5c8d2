/*
 * The KML export dialog and its track preview. Before showing the dialog, the caller sets
 * LogStart, LogEnde, PosDaten, AudioStarts and InitialDir, then calls FormShow to fill in the
 * default clock offset. Changing the offset repaints the preview box, whose paintEvent calls back
 * into PaintBox1Paint and PaintTrackVorschau. The getters turn the combo boxes and the spin box
 * into a scale factor, a value choice, a time step and an offset, the last two in days.
 */
#include "gpsexportf.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gedaechtnis.h"
#include "kmlexport.h"
#include "malen.h"
#include "modal.h"
#include "sprache.h"
#include "zahlformat.h"

namespace {

QString T(TWord w)
{
  return Q(Sprachtext(w));
}

const double Skalierungen[] = {0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};

}  // namespace

void PaintTrackVorschau(QPainter& p, const QRect& r, const TPosDaten& daten, TDateTime logStart,
                        TDateTime logEnde, double verschiebung)
{
  p.setFont(GraphSchrift());
  const int asc = QFontMetrics(p.font()).ascent();
  p.setPen(QColor(0, 255, 0));
  p.drawText(r.left(), r.top() + asc, T(wmitdaten));
  p.setPen(QColor(255, 0, 0));
  p.drawText(r.left(), r.top() + 20 + asc, T(wohnedaten));
  // The legend is drawn even when there is no track.
  if (daten.Track.empty()) return;

  const int w = r.width(), h = r.height();
  // The track fills the middle 80 % with a 10 % margin on each side. For a width of 300, x0 is 30
  // and xw is 240.
  const int x0 = w / 10, xw = 8 * (w / 10), y0 = h / 10, yh = 8 * (h / 10);
  // Each span is at least 0.001 degrees, so a single point or a track running due north does not
  // divide by zero.
  const double latSpanne = std::max(0.001, daten.LatMax - daten.LatMin);
  const double lonSpanne = std::max(0.001, daten.LonMax - daten.LonMin);
  auto punkt = [&](const TGeoPos& g) {
    // Latitude is inverted because y grows downward, so north is at the top.
    return QPoint(r.left() + NaechsteGanzzahl(x0 + (g.Lon - daten.LonMin) / lonSpanne * xw),
                  r.top() + NaechsteGanzzahl(y0 + (1 - (g.Lat - daten.LatMin) / latSpanne) * yh));
  };
  // The first segment runs from the first point to itself.
  QPoint vorher = punkt(daten.Track[0]);
  for (const TGeoPos& g : daten.Track) {
    // A point counts as having data when its time plus the offset lies between logStart and
    // logEnde. An offset of 1 s is 1/86400 day.
    const bool mitDaten =
        logStart - verschiebung <= g.Zeitpunkt && g.Zeitpunkt <= logEnde - verschiebung;
    // Each segment takes its colour from its end point.
    p.setPen(mitDaten ? QColor(0, 255, 0) : QColor(255, 0, 0));
    const QPoint jetzt = punkt(g);
    p.drawLine(vorher, jetzt);
    vorher = jetzt;
  }
}

TGPSVorschau::TGPSVorschau(TGPS_ExportF* form) : QWidget(form), form_(form)
{
  setMinimumSize(300, 220);
  setAutoFillBackground(true);
}

void TGPSVorschau::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  // The dialog holds the data, so painting is handed to it.
  form_->PaintBox1Paint(p);
}

TGPS_ExportF::TGPS_ExportF(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(T(wKMLerzeugen));
  auto* haupt = new QVBoxLayout(this);
  auto* raster = new QGridLayout;
  haupt->addLayout(raster);
  int zeile = 0;
  // Each row has the label in column 0, the field in column 1, and an optional extra widget in
  // column 2.
  auto feld = [&](QLabel*& label, TWord w, QWidget* feld, QWidget* dahinter = nullptr) {
    label = new QLabel(T(w), this);
    raster->addWidget(label, zeile, 0);
    raster->addWidget(feld, zeile, 1);
    if (dahinter) raster->addWidget(dahinter, zeile, 2);
    ++zeile;
  };

  allekanCombo = new QComboBox(this);
  allekanCombo->addItems({T(wAlles), T(wAusgewaehlte)});
  // Index -1 shows no choice, and getAlleKanaele is then false.
  allekanCombo->setCurrentIndex(-1);
  feld(KanaeleL, wKanaele, allekanCombo);

  SkalierungBox = new QComboBox(this);
  for (const char* s :
       {"0.0001m", "0.001m", "0.01m", "0.1m", "1m", "10m", "100m", "1000m", "10000m"})
    SkalierungBox->addItem(QString::fromLatin1(s));
  // Index 4 is "1m", which is factor 1 in Skalierungen; both lists are in the same order.
  SkalierungBox->setCurrentIndex(4);
  feld(SkalierungL, wskalierung, SkalierungBox);

  MinMaxCombo = new QComboBox(this);
  MinMaxCombo->addItems({T(wminimum), T(wmaximum), T(wDurchschnitt)});
  MinMaxCombo->setCurrentIndex(-1);
  feld(WertauswahlL, wWertauswahl, MinMaxCombo);

  ZeitschrittCombo = new QComboBox(this);
  ZeitschrittCombo->addItems({QStringLiteral("10s"), QStringLiteral("1s"), QStringLiteral("0,1s")});
  ZeitschrittCombo->setCurrentIndex(2);
  feld(minimalerzeitschrittL, wMinimalerZeitschritt, ZeitschrittCombo);

  Zeitverschiebungedit = new QDoubleSpinBox(this);
  // The value is in seconds, matching the "s" label beside the field.
  Zeitverschiebungedit->setRange(-1000000, 1000000);
  Zeitverschiebungedit->setDecimals(1);
  feld(ZeitverschiebungL, wZeitverschiebung, Zeitverschiebungedit,
       new QLabel(QStringLiteral("s"), this));

  FileNameEdit = new QLineEdit(this);
  FileNameButton = new QPushButton(QStringLiteral("..."), this);
  feld(AusgabedateiL, wAusgabedatei, FileNameEdit, FileNameButton);

  PaintBox1 = new TGPSVorschau(this);
  haupt->addWidget(PaintBox1, 1);

  auto* knoepfe = new QHBoxLayout;
  OKButton = new QPushButton(T(wOK), this);
  CloseButton = new QPushButton(QDialog::tr("Close"), this);
  OKButton->setDefault(true);
  knoepfe->addStretch(1);
  knoepfe->addWidget(OKButton);
  knoepfe->addWidget(CloseButton);
  haupt->addLayout(knoepfe);
  resize(480, 560);

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(Zeitverschiebungedit, &QDoubleSpinBox::valueChanged, this,
          [this] { ZeitverschiebungeditChange(); });
  connect(FileNameButton, &QPushButton::clicked, this, [this] {
    // The chooser starts at the typed name, or else at the remembered folder with InitialDir as
    // fallback.
    const QString start = FileNameEdit->text().isEmpty()
                              ? StartOrt(QStringLiteral("KML"), InitialDir)
                              : FileNameEdit->text();
    const QString name = SpeichernDialog(this, T(wAusgabedatei), QStringLiteral("KML (*.kml)"),
                                         start, QStringLiteral("kml"));
    OrtMerken(QStringLiteral("KML"), name);
    if (!name.isEmpty()) FileNameEdit->setText(name);
  });
}

void TGPS_ExportF::FormShow()
{
  // Without a track, the offset stays as it is.
  if (!PosDaten) return;
  // The result is shown in the spin box, in seconds.
  Zeitverschiebungedit->setValue(StandardZeitverschiebung(AudioStarts, *PosDaten, LogStart));
}

void TGPS_ExportF::ZeitverschiebungeditChange()
{
  PaintBox1->update();
}

void TGPS_ExportF::PaintBox1Paint(QPainter& p)
{
  if (PosDaten)
    PaintTrackVorschau(p, PaintBox1->rect(), *PosDaten, LogStart, LogEnde, GetZeitverschiebung());
}

bool TGPS_ExportF::getAlleKanaele() const
{
  return allekanCombo->currentIndex() == 0;
}

double TGPS_ExportF::GetSkalierung() const
{
  const int i = SkalierungBox->currentIndex();
  // With no choice, the factor is 1.
  return i >= 0 && i < 9 ? Skalierungen[i] : 1;
}

TWertAuswahl TGPS_ExportF::GetWertauswahl() const
{
  // Both -1 and index 1 give wa_max.
  switch (MinMaxCombo->currentIndex()) {
    case 0:
      return wa_min;
    case 2:
      return wa_avg;
    default:
      return wa_max;
  }
}

double TGPS_ExportF::GetZeitschritt() const
{
  const QString s = ZeitschrittCombo->currentText();
  // The step is chosen by the item's text and returned as a fraction of a day: 10 s is 10/86400,
  // about 0.000116.
  if (s == QLatin1String("10s")) return 10.0 / 86400;
  if (s == QLatin1String("1s")) return 1.0 / 86400;
  return 0.1 / 86400;
}

double TGPS_ExportF::GetZeitverschiebung() const
{
  // The value is converted from seconds to days; for example, 3600 s gives about 0.041667.
  return Zeitverschiebungedit->value() / 86400;
}
