/*
 * Computes the time grid and draws it. Zeitmarken picks the finest level whose lines lie more than
 * 16 pixels apart and returns each line with its coarsest level and whether a label fits.
 * PaintTimeAxis draws the lines in grey in pass 1 and the labels in the other passes, either on
 * the bottom edge or, through ZeitLabelsUnter, below the plot. Times are tenths of a second since
 * the start of tStart's day.
 */
#include "zeitachse.h"

#include <algorithm>
#include <cmath>

#include "malen.h"
#include "zahlformat.h"

namespace {

struct TStufe {
  int64_t Einheit;  // tenths of a second
  const char* Format;
  int Breite;  // label width allowance in widths of "0"
};

const TStufe Stufen[] = {{864000, "dddd", 8}, {36000, "hh", 2},     {9000, "hh:mm", 5},
                         {600, "hh:mm", 5},   {150, "hh:mm:ss", 8}, {10, "hh:mm:ss", 8}};
constexpr int StufenZahl = 6;

// Coarser levels are darker: level 0 is black, level 2 is 85 and level 4 is 170.
int Grau(int stufe) { return std::min(255, NaechsteGanzzahl(255.0 * stufe / 6)); }

// Least common multiple through Euclid's divisor, dividing before multiplying: Kgv(20, 150) = 20 /
// 10 * 150 = 300.
int64_t Kgv(int64_t a, int64_t b)
{
  int64_t x = a, y = b;
  while (y) {
    const int64_t r = x % y;
    x = y;
    y = r;
  }
  return a / x * b;
}

}  // namespace

int64_t TimeInTenths(double tage) { return NaechsteGanzzahl64(tage * 864000); }

std::vector<TZeitMarke> Zeitmarken(TDateTime tStart, TDateTime tEnd, int w, int nullBreite)
{
  std::vector<TZeitMarke> marken;
  if (w <= 0 || !(tEnd > tStart)) return marken;
  const double spp = (tEnd - tStart) * 3600 * 24 / w;
  int64_t q = 1;
  // q, in tenths of a second, is a step that every line must also be a multiple of. It is coarser
  // when a pixel covers more time.
  if (spp > 300) q = 300;
  else if (spp > 60) q = 60;
  else if (spp > 30) q = 30;
  else if (spp > 20) q = 20;
  else if (spp > 10) q = 10;

  auto abstand = [&](int j) { return (Stufen[j].Einheit / 10.0) / spp; };
  // Only levels wider than 16 pixels are drawn, and every unit divides the coarser ones: the
  // lines that can appear are the multiples of the finest such unit.
  int feinste = -1;
  for (int j = 0; j < StufenZahl; ++j)
    if (abstand(j) > 16) feinste = j;
  if (feinste < 0) return marken;
  // Example: a day over 1000 pixels gives spp 86.4 and q 60. Hours lie 41.7 pixels apart but
  // quarter hours only 10.4, so the hour is finest and schritt = Kgv(60, 36000) = 36000.
  const int64_t schritt = Kgv(q, Stufen[feinste].Einheit);

  const double tag0 = std::floor(tStart);
  const int64_t anfang = TimeInTenths(tStart - tag0);
  const int64_t ende = TimeInTenths(tEnd - tag0);
  // The multiples of `schritt` among k·q for k from anfang div q to ende div q.
  const int64_t tVon = (anfang / q) * q, tBis = (ende / q) * q;
  // Starts at the first multiple of schritt at or after tVon.
  for (int64_t t = (tVon + schritt - 1) / schritt * schritt; t <= tBis; t += schritt) {
    int j = 0;
    while (j < StufenZahl && t % Stufen[j].Einheit != 0) ++j;
    if (j == StufenZahl || abstand(j) <= 16) continue;
    // Tenths past the left edge divided by spp and by 10 give pixels.
    const int x = NaechsteGanzzahl((t - anfang) / spp / 10);
    marken.push_back({x, j, t, abstand(j) > Stufen[j].Breite * nullBreite});
  }
  return marken;
}

QString ZeitmarkenText(TDateTime tag0, const TZeitMarke& m)
{
  const QDateTime dt = AlsQDateTime(tag0 + m.Zehntel / 864000.0);
  if (m.Stufe == 0) return QLocale().toString(dt.date(), QStringLiteral("dddd"));
  return dt.time().toString(QLatin1String(Stufen[m.Stufe].Format));
}

void PaintTimeAxis(QPainter& p, const QRect& plot, int pass, TDateTime tEnd, TDateTime tStart,
                   bool unter)
{
  const QFontMetrics fm(p.font());
  const int d = fm.horizontalAdvance(QLatin1Char('0'));
  const int th = fm.height();
  const double tag0 = std::floor(tStart);
  p.save();
  p.setBrush(Qt::NoBrush);
  if (pass == 2 && unter) {
    p.setPen(Qt::black);
    // The baseline lies two pixels below the plot.
    const int y = plot.top() + plot.height() + 2 + fm.ascent();
    const std::vector<TZeitMarke> marken = Zeitmarken(tStart, tEnd, plot.width(), d);
    for (const TZeitLabel& l : ZeitLabelsUnter(marken, tag0, fm, plot.width()))
      p.drawText(plot.left() + l.Links, y, l.Text);
    p.restore();
    return;
  }
  for (const TZeitMarke& m : Zeitmarken(tStart, tEnd, plot.width(), d)) {
    const int x = plot.left() + m.x;
    if (pass == 1) {
      const int g = Grau(m.Stufe);
      p.setPen(QPen(QColor(g, g, g), 1));
      p.drawLine(x, plot.top(), x, plot.bottom());
    } else if (m.MitText) {
      const QString text = ZeitmarkenText(tag0, m);
      const int b = fm.horizontalAdvance(text);
      // A label whose left half would reach past the plot's left edge is skipped.
      if (m.x - b / 2 <= 0) continue;
      const int y = plot.bottom() + 1 - th;  // the text's top on the bottom edge
      p.setPen(Qt::white);
      p.drawText(x - b / 2 - 1, y - 1 + fm.ascent(), text);
      p.setPen(Qt::black);
      p.drawText(x - b / 2, y + fm.ascent(), text);
    }
  }
  p.restore();
}

std::vector<TZeitLabel> ZeitLabelsUnter(const std::vector<TZeitMarke>& marken, TDateTime tag0,
                                        const QFontMetrics& fm, int w)
{
  std::vector<const TZeitMarke*> folge;
  for (const TZeitMarke& m : marken)
    if (m.MitText) folge.push_back(&m);
  // A stable sort by level lets coarser labels claim space first and keeps the left-to-right order
  // within a level.
  std::stable_sort(folge.begin(), folge.end(),
                   [](const TZeitMarke* a, const TZeitMarke* b) { return a->Stufe < b->Stufe; });
  const int luecke = fm.horizontalAdvance(QLatin1Char('0'));
  std::vector<TZeitLabel> labels;
  for (const TZeitMarke* m : folge) {
    TZeitLabel l{ZeitmarkenText(tag0, *m), 0, 0};
    const int b = fm.horizontalAdvance(l.Text);
    l.Links = m->x - b / 2;
    l.Rechts = l.Links + b;
    if (l.Links < 0 || l.Rechts > w) continue;
    // A label is rejected when it comes within one "0" width of an accepted label on either side.
    if (std::any_of(labels.begin(), labels.end(), [&](const TZeitLabel& a) {
          return l.Links < a.Rechts + luecke && a.Links < l.Rechts + luecke;
        }))
      continue;
    labels.push_back(l);
  }
  std::sort(labels.begin(), labels.end(),
            [](const TZeitLabel& a, const TZeitLabel& b) { return a.Links < b.Links; });
  return labels;
}
