#include "graph.h"

#include <QHash>
#include <QLocale>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "datumzeit.h"
#include "delimited.h"
#include "einheiten.h"
#include "kommentarlabels.h"
#include "kurve.h"
#include "malen.h"
#include "parallel.h"
#include "sprache.h"
#include "wellenband.h"
#include "zahlformat.h"
#include "zeitachse.h"

namespace {

// Pixels between the plot and the labels outside it.
constexpr int AchsenAbstand = 4;

void Kreuz(QPainter& p, const QRect& r)
{
  p.fillRect(r, Qt::white);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

int Textbreite(const QFontMetrics& fm, const QString& s) { return fm.horizontalAdvance(s); }

// Writes `s` with its top-left corner at (x, y).
void Schreibe(QPainter& p, int x, int y, const QString& s)
{
  p.drawText(x, y + QFontMetrics(p.font()).ascent(), s);
}

// The graph's font, on paper without ligatures when asked.
QFont Schrift(const TGraphOptionen& o)
{
  QFont f = GraphSchrift();
  if (o.OhneLigaturen) f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// The legend's fonts: names in the graph's font, the current channel in bold, the peak line in
// italics.
struct TLegendenSchrift {
  QFont Normal, Fett, Kursiv;
  explicit TLegendenSchrift(const TGraphOptionen& o)
      : Normal(Schrift(o)), Fett(Normal), Kursiv(Normal)
  {
    Fett.setBold(true);
    Kursiv.setItalic(true);
  }
};

QString SpitzenZeile() { return "(" + Q(Sprachtext(wspitzenwert)) + ")"; }

// The reference's legend entries: the name of the channel it stands behind with "(before)",
// in its pale colour, in the order of the pairs.
std::vector<std::pair<QString, QColor>> ReferenzNamen(const TMessung& m, const TGraphOptionen& o)
{
  std::vector<std::pair<QString, QColor>> namen;
  if (!o.Referenz || !o.Referenz->Messung) return namen;
  for (const TGraphReferenz::TPaar& paar : o.Referenz->Paare) {
    const TKanal* k = o.Referenz->Messung->Kanal(paar.Referenz);
    if (!k || !ImGraph(m, paar.Eigener, o.Kanaele)) continue;
    namen.emplace_back(Q(m.Kanal(paar.Eigener)->GetName()) + ' ' + Q(Sprachtext(wVorherKlammer)),
                       Blass(m.Kanal(paar.Eigener)->Farbe));
  }
  return namen;
}

void MaleLegende(QPainter& p, const TMessung& m, const QRect& box, const TGraphOptionen& o)
{
  if (box.isEmpty()) return;
  const TLegendenSchrift f(o);
  const int tg = QFontMetrics(f.Normal).height();
  p.save();
  p.fillRect(box, Qt::white);
  Umrahme(p, box, Qt::black);
  int zeile = 0;
  for (int i = 0; i < m.KanalAnzahl(); ++i) {
    if (!ImGraph(m, i, o.Kanaele)) continue;
    p.setFont(i == m.AktKanal ? f.Fett : f.Normal);
    p.setPen(QFarbe(m.Kanal(i)->Farbe));
    Schreibe(p, box.left() + 4, box.top() + 4 + zeile++ * tg, Q(m.Kanal(i)->GetName()));
  }
  for (const auto& name : ReferenzNamen(m, o)) {
    p.setFont(f.Normal);
    p.setPen(name.second);
    Schreibe(p, box.left() + 4, box.top() + 4 + zeile++ * tg, name.first);
  }
  if (m.Spitzenmodus == 1) {
    p.setFont(f.Kursiv);
    p.setPen(Qt::black);
    Schreibe(p, box.left() + 4, box.top() + 4 + zeile * tg, SpitzenZeile());
  }
  p.restore();
}

// The channel whose unit's bands stand behind the curves: the current one if drawn, else the
// first drawn one; -1 for none.
int Achsenkanal(const TMessung& m, const std::vector<int32_t>& nur)
{
  const int nKanal = m.KanalAnzahl();
  if (m.AktKanal >= 0 && m.AktKanal < nKanal && ImGraph(m, m.AktKanal, nur)) return m.AktKanal;
  for (int i = 0; i < nKanal; ++i)
    if (ImGraph(m, i, nur)) return i;
  return -1;
}

// The unit over the value labels on paper: the drawn channels' one, none when they differ.
QString AchsenEinheit(const TMessung& m, const std::vector<int32_t>& nur)
{
  std::optional<std::string> einheit;
  for (int i = 0; i < m.KanalAnzahl(); ++i) {
    if (!ImGraph(m, i, nur)) continue;
    if (einheit && *einheit != m.Kanal(i)->GetEinheit()) return QString();
    einheit = m.Kanal(i)->GetEinheit();
  }
  return einheit ? Q(*einheit) : QString();
}

// A value label on paper: the locale's decimal mark and grouping, like every number there.
QString AussenWertLabel(int k, double yMax, double yMin)
{
  return QLocale().toString(k / 10.0 * (yMax - yMin) + yMin, 'f', (yMax - yMin) / 20 < 1 ? 1 : 0);
}

// The room left of the plot for the value labels and the unit over them. At least six digits
// wide, so that the graphs of one report line up.
int WertSpalte(const QFontMetrics& fm, double yMax, double yMin, const QString& einheit)
{
  int b = std::max(fm.horizontalAdvance(QLocale().toString(100000)), fm.horizontalAdvance(einheit));
  for (int k = 1; k <= 9; ++k)
    b = std::max(b, fm.horizontalAdvance(AussenWertLabel(k, yMax, yMin)));
  return b + 2 * AchsenAbstand;
}

}  // namespace

// The reference behind the curves: its rows from the view's first to its last time, each at its
// time on the time axis, in a pale shade of its colour and one pixel wide.
static void MaleReferenz(QPainter& p, const TMessung& m, const TGraphReferenz& r,
                         const TGraphOptionen& o, const QRect& plot, double yMin, double yMax);

bool ImGraph(const TMessung& m, int32_t i, const std::vector<int32_t>& nur)
{
  if (i < 0 || i >= m.KanalAnzahl() || !m.Angezeigt[static_cast<size_t>(i)]) return false;
  return nur.empty() || std::find(nur.begin(), nur.end(), i) != nur.end();
}

void PunktLinien(QPainter& p, int links, int rechts, const std::vector<int>& zeilen)
{
  const QPen gepunktet(Qt::black, 1, Qt::DotLine);
  // A line that starts or ends outside the picture has its dots counted from where it enters.
  if (!PixelGenau(p) || p.hasClipping() || rechts < links || zeilen.size() < 2 || links < 0 ||
      rechts >= p.device()->width()) {
    p.setPen(gepunktet);
    for (int y : zeilen) p.drawLine(links, y, rechts, y);
    return;
  }
  // The dots of a horizontal line follow from its start alone: one line drawn into a strip of
  // its own, then copied to every row (a dotted line costs the line painter a step per pixel).
  QImage streifen(rechts - links + 1, 1, QImage::Format_ARGB32_Premultiplied);
  streifen.fill(Qt::transparent);
  {
    QPainter q(&streifen);
    q.setPen(gepunktet);
    q.drawLine(0, 0, rechts - links, 0);
  }
  for (int y : zeilen) p.drawImage(links, y, streifen);
}

std::string WertLabel(int k, double yMax, double yMin, char dezimal)
{
  const double wert = k / 10.0 * (yMax - yMin) + yMin;
  return PasFormat((yMax - yMin) / 20 < 1 ? "%0:5.1f" : "%0:5.0f", wert, dezimal);
}

TColor Bandfarbe(int band)
{
  static const TColor farben[] = {0xDDFFDD, 0xAAFFFF, 0xDDDDFF, 0xFFDDFF};
  return farben[std::clamp(band, 0, 3)];
}

int PlotOben(const TMessung& m, const QRect& rect, const TGraphOptionen& o)
{
  return rect.top() + (o.MitFlanken ? 7 * m.KanalAnzahl() : 0);
}

QRect PlotRechteck(const TMessung& m, const QRect& rect, const TGraphOptionen& o)
{
  const QFontMetrics fm(Schrift(o));
  const int titel = o.MitTitel ? static_cast<int>(SplitCommaText(m.Titel).size()) : 0;
  int links = rect.left(), unten = rect.top() + rect.height() - titel * fm.height();
  if (o.AchsenAussen) {
    links += WertSpalte(fm, YSkalaOben(m, o.ManualTop, o.Kanaele, o.Referenz), 0,
                        AchsenEinheit(m, o.Kanaele));
    unten -= fm.height() + AchsenAbstand;
  }
  return Feld(links, PlotOben(m, rect, o), rect.left() + rect.width(), unten);
}

std::vector<TWertLabel> WertLabels(TTexte& texte, const QRect& plot, double yMax, double yMin)
{
  const char dezimal = Dezimaltrenner();
  const int th = texte.Metrik().height(), h = plot.height();
  const int pL = plot.left(), pR = plot.left() + plot.width(), pB = plot.top() + h;
  std::vector<TWertLabel> labels;
  labels.reserve(18);
  for (int k = 1; k <= 9; ++k) {
    const QString s = Q(WertLabel(k, yMax, yMin, dezimal));
    const int y = pB - k * h / 10 - th / 2;
    const int b = texte.Breite(s);
    for (int x : {pL, pR - b}) labels.push_back({s, QRect(x, y, b, th)});
  }
  return labels;
}

QRect LegendenBox(const TMessung& m, int oben, int rechts, const TGraphOptionen& o)
{
  const TLegendenSchrift f(o);
  int breit = 0, zahl = 0;
  for (int i = 0; i < m.KanalAnzahl(); ++i) {
    if (!ImGraph(m, i, o.Kanaele)) continue;
    breit = std::max(breit, QFontMetrics(i == m.AktKanal ? f.Fett : f.Normal)
                                .horizontalAdvance(Q(m.Kanal(i)->GetName())));
    ++zahl;
  }
  if (zahl == 0) return QRect();
  for (const auto& name : ReferenzNamen(m, o)) {
    breit = std::max(breit, QFontMetrics(f.Normal).horizontalAdvance(name.first));
    ++zahl;
  }
  if (m.Spitzenmodus == 1) {
    breit = std::max(breit, QFontMetrics(f.Kursiv).horizontalAdvance(SpitzenZeile()));
    ++zahl;
  }
  return Feld(rechts - breit - 12, oben + 4, rechts - 4,
              oben + 12 + zahl * QFontMetrics(f.Normal).height());
}

bool StatistikDerSicht(const TMessung& m, const TKanal& k)
{
  return k.Stats.Params.Von == m.ViewFrom && k.Stats.Params.Bis == m.ViewTo;
}

double YSkalaOben(const TMessung& m, int32_t manualTop, const std::vector<int32_t>& nur,
                  const TGraphReferenz* referenz)
{
  if (manualTop >= 1) return manualTop;
  double y = 0.1;
  const int32_t von = m.ViewFrom, bis = m.ViewTo;
  const bool sicht = von <= bis && von >= 0 && static_cast<size_t>(bis) < m.Zeiten.size();
  std::vector<const TKanal*> ausWerten;
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    if (!ImGraph(m, i, nur)) continue;
    const TKanal& k = *m.Kanal(i);
    const TKanalstats& s = k.Stats;
    // Statistics still being computed for this view: the extremes from the samples.
    if (sicht && !StatistikDerSicht(m, k) && static_cast<size_t>(bis) < k.Werte.size())
      ausWerten.push_back(&k);
    else
      y = std::max({y, std::fabs(s.Max), std::fabs(s.Min)});
  }
  std::vector<double> groesste(ausWerten.size());
  ParallelFuerSamples(ausWerten.size(), int64_t{bis} - von, [&](size_t j) {
    groesste[j] = GroessterBetrag(ausWerten[j]->Werte, von, bis);
  });
  for (const double g : groesste) y = std::max(y, g);
  if (referenz && referenz->Messung && sicht) {
    const TMessung& r = *referenz->Messung;
    const auto [a, e] = ReferenzZeilen(*referenz, m.Zeiten[size_t(von)], m.Zeiten[size_t(bis)]);
    for (const TGraphReferenz::TPaar& paar : referenz->Paare) {
      const TKanal* k = r.Kanal(paar.Referenz);
      if (k && a <= e && ImGraph(m, paar.Eigener, nur) && size_t(e) < k->Werte.size())
        y = std::max(y, GroessterBetrag(k->Werte, a, e));
    }
  }
  for (double stufe : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0,
                       20000.0, 50000.0, 100000.0, 200000.0})
    if (stufe >= y) return stufe;
  return y;
}

std::pair<int32_t, int32_t> ReferenzZeilen(const TGraphReferenz& r, TDateTime von, TDateTime bis)
{
  const std::vector<TDateTime>& z = r.Messung->Zeiten;
  const auto msek = [](TDateTime t) { return static_cast<int64_t>(std::llround(t * MSekProTag)); };
  const int64_t a = msek(von), e = msek(bis);
  const auto zeit = [&](TDateTime t) { return msek(t) + r.VerschiebungMSek; };
  const auto erste =
      std::lower_bound(z.begin(), z.end(), a, [&](TDateTime t, int64_t x) { return zeit(t) < x; });
  const auto nach =
      std::upper_bound(z.begin(), z.end(), e, [&](int64_t x, TDateTime t) { return x < zeit(t); });
  return {int32_t(erste - z.begin()), int32_t(nach - z.begin()) - 1};
}

QColor Blass(TColor farbe)
{
  const QColor c = QFarbe(farbe);
  const auto hell = [](int x) { return (x * 45 + 255 * 55) / 100; };
  return QColor(hell(c.red()), hell(c.green()), hell(c.blue()));
}

static void MaleReferenz(QPainter& p, const TMessung& m, const TGraphReferenz& r,
                         const TGraphOptionen& o, const QRect& plot, double yMin, double yMax)
{
  const TDateTime tStart = m.Zeiten[size_t(m.ViewFrom)], tEnd = m.Zeiten[size_t(m.ViewTo)];
  const auto [a, e] = ReferenzZeilen(r, tStart, tEnd);
  if (a >= e || !(tEnd > tStart)) return;
  // The reference's rows stand at their times on the view's time axis.
  const auto spalte = [&](int32_t j) {
    const double t = r.Messung->Zeiten[size_t(j)] + r.VerschiebungMSek / MSekProTag;
    return plot.left() + NaechsteGanzzahl((t - tStart) / (tEnd - tStart) * plot.width());
  };
  const int x0 = spalte(a), x1 = spalte(e);
  if (x1 <= x0) return;
  const QRect feld(x0, plot.top(), x1 - x0, plot.height());
  for (const TGraphReferenz::TPaar& paar : r.Paare) {
    const TKanal* k = r.Messung->Kanal(paar.Referenz);
    if (!k || !ImGraph(m, paar.Eigener, o.Kanaele)) continue;
    p.setPen(QPen(Blass(m.Kanal(paar.Eigener)->Farbe), 1));
    p.setBrush(Qt::NoBrush);
    PaintCurve(*k, p, feld, a, e, yMin, yMax, false);
  }
}

void PaintBackground(QPainter& p, char code, const QRect& plot, double yMax, double yMin)
{
  if (Bewertungsschwellen(code, 0) == 0) {
    p.fillRect(plot, Qt::white);
    return;
  }
  const int oben = plot.top(), unten = plot.top() + plot.height(), h = plot.height();
  int untereKante = unten;
  for (int k = 0; k < 4; ++k) {
    int obereKante = oben;
    if (k < 3)
      obereKante = std::max(
          oben, unten - NaechsteGanzzahl((Bewertungsschwellen(code, k) - yMin) / (yMax - yMin) * h));
    if (untereKante > oben)
      p.fillRect(Feld(plot.left(), obereKante, plot.left() + plot.width(), untereKante),
                 QFarbe(Bandfarbe(k)));
    untereKante = obereKante;
  }
}

void PaintGraph(TMessung& m, QPainter& p, const QRect& rect, const TGraphOptionen& o,
                double& yMax, double& yMin)
{
  p.save();
  p.setFont(Schrift(o));
  p.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics fm(p.font());
  const int nKanal = m.KanalAnzahl();
  const int32_t von = m.ViewFrom, bis = m.ViewTo;
  if (von >= bis || nKanal == 0 || von < 0 || static_cast<size_t>(bis) >= m.Zeiten.size()) {
    Kreuz(p, rect);
    // A picture of a single sample says when it was; the screen shows that in the status bar.
    if (!o.Interaktiv && von == bis && von >= 0 && static_cast<size_t>(von) < m.Zeiten.size()) {
      const QString zeit = DatumZeitText(m.Zeiten[static_cast<size_t>(von)]);
      QRect box(0, 0, Textbreite(fm, zeit) + 8, fm.height() + 4);
      box.moveCenter(QPoint(rect.center().x(), rect.bottom() - fm.height()));
      p.fillRect(box, Qt::white);
      p.drawText(box, Qt::AlignCenter, zeit);
    }
    p.restore();
    return;
  }

  // Layout, as left, top, right, bottom with right and bottom outside.
  const int rL = rect.left(), rT = rect.top(), rR = rect.left() + rect.width(),
            rB = rect.top() + rect.height();
  const QRect plot = PlotRechteck(m, rect, o);
  const int pL = plot.left(), pT = plot.top(), pR = pL + plot.width(), pB = pT + plot.height();
  const int w = pR - pL;
  // The pixel column of sample i; one beside the plot for a sample outside the view.
  const auto spalte = [&](int32_t i) {
    const int64_t x = pL + NaechsteGanzzahl64(static_cast<double>(i - von) / (bis - von) * w);
    return static_cast<int>(std::clamp<int64_t>(x, pL - 1, pR));
  };
  const int streifen = NaechsteGanzzahl(static_cast<double>(pT - rT) / nKanal);

  // Edge band: one strip per channel; the current channel's marks five pixels wide.
  if (o.MitFlanken) {
    p.fillRect(Feld(rL, rT, rR, pT), Qt::white);
    for (int i = 0; i < nKanal; ++i) {
      const TKanal& k = *m.Kanal(i);
      // No marks of another range (statistics still being computed, or a flat range).
      const size_t n = StatistikDerSicht(m, k) ? k.Stats.Flanken.size() : 0;
      p.setPen(QPen(QFarbe(k.Farbe), 1));
      const int y0 = rT + i * streifen, y1 = rT + (i + 1) * streifen - 1;
      for (size_t s = 0; s < n; ++s) {
        if (!k.Stats.Flanken[s]) continue;
        // Over the sample column it marks (mark s of n stands for the s/n-th of the view).
        const int x = rL + NaechsteGanzzahl(static_cast<double>(s) / n * w);
        p.drawLine(x, y0, x, y1);
        if (i == m.AktKanal)
          for (int d : {-2, -1, 1, 2}) p.drawLine(x + d, y0, x + d, y1);
      }
    }
  }

  // Title lines under the plot.
  const std::vector<std::string> titel =
      o.MitTitel ? SplitCommaText(m.Titel) : std::vector<std::string>();
  const int tg = fm.height();
  if (!titel.empty()) {
    p.fillRect(Feld(pL, pB, pR, rB), Qt::white);
    p.setPen(Qt::black);
    for (size_t z = 0; z < titel.size(); ++z) {
      const QString s = Q(titel[z]);
      Schreibe(p, (pL + pR - Textbreite(fm, s)) / 2, pB + static_cast<int>(z) * tg, s);
    }
  }
  const int h = pB - pT;
  yMax = YSkalaOben(m, o.ManualTop, o.Kanaele, o.Referenz);
  yMin = 0;

  // The axis channel decides the bands: the current one if shown, else the first shown one.
  int achse = Achsenkanal(m, o.Kanaele);
  if (o.HintergrundWeiss) achse = -1;
  PaintBackground(p, achse >= 0 ? m.Kanal(achse)->GetEinheitCode() : ' ', plot, yMax, yMin);

  const TDateTime tStart = m.Zeiten[static_cast<size_t>(von)];
  const TDateTime tEnd = m.Zeiten[static_cast<size_t>(bis)];
  PaintTimeAxis(p, plot, 1, tEnd, tStart);

  // Horizontal grid.
  std::vector<int> punktZeilen;
  for (int k = 1; k <= 49; ++k) punktZeilen.push_back(pB - k * h / 50);
  PunktLinien(p, pL, pR - 1, punktZeilen);
  p.setPen(QPen(Qt::black, 1));
  for (int k = 1; k <= 9; ++k) p.drawLine(pL, pB - k * h / 10, pR - 1, pB - k * h / 10);

  // Value labels at both edges; on paper left of the plot, under the unit.
  TTexte texte(p.font());
  std::vector<TWertLabel> wertLabels;
  p.setPen(Qt::black);
  if (o.AchsenAussen) {
    const int th = fm.height();
    for (int k = 1; k <= 9; ++k) {
      const QString s = AussenWertLabel(k, yMax, yMin);
      texte.Schreibe(p, pL - AchsenAbstand - texte.Breite(s), pB - k * h / 10 - th / 2, s);
    }
    const QString einheit = AchsenEinheit(m, o.Kanaele);
    texte.Schreibe(p, pL - AchsenAbstand - texte.Breite(einheit), std::max(rT, pT - th / 2),
                   einheit);
  } else {
    wertLabels = WertLabels(texte, plot, yMax, yMin);
    for (const TWertLabel& l : wertLabels) {
      p.fillRect(l.Box, Qt::white);
      texte.Schreibe(p, l.Box.left(), l.Box.top(), l.Text);
    }
  }

  // Curves, kept inside the plot (a wide pen at the top would reach into the edge band).
  p.setClipRect(plot);
  if (o.Referenz && o.Referenz->Messung) MaleReferenz(p, m, *o.Referenz, o, plot, yMin, yMax);
  for (int i = 0; i < nKanal; ++i) {
    if (!ImGraph(m, i, o.Kanaele)) continue;
    const TKanal& k = *m.Kanal(i);
    p.setPen(QPen(QFarbe(k.Farbe), (i == m.AktKanal || !o.Interaktiv) ? 2 : 1));
    p.setBrush(m.Spitzenmodus == 1 ? QBrush(QFarbe(k.Farbe), Qt::BDiagPattern) : QBrush(Qt::NoBrush));
    PaintCurve(k, p, plot, von, bis, yMin, yMax, m.Spitzenmodus == 1);
  }
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  PaintTimeAxis(p, plot, 2, tEnd, tStart, o.AchsenAussen);

  // The selection, translucent over the curves, with its edges.
  if (o.Interaktiv && m.HatAuswahl()) {
    const int x1 = spalte(m.AuswahlVon), x2 = spalte(m.AuswahlBis);
    p.save();
    p.setClipRect(plot);
    p.fillRect(Feld(x1, pT, x2 + 1, pB), QColor(40, 120, 220, 56));
    p.setPen(QPen(QColor(20, 80, 180), 1));
    p.drawLine(x1, pT, x1, pB - 1);
    p.drawLine(x2, pT, x2, pB - 1);
    p.restore();
  }

  // Comment labels, also at the view's first and last sample, in rows where they would overlap;
  // clear of the value labels and of the legend, which is drawn last so that nothing hides it.
  // A comment without room for a few characters gets a marker; one not drawn keeps no click box.
  const QRect legende = LegendenBox(m, pT, pR, o);
  std::vector<TKommentarLabel> labels;
  if (o.MitKommentaren)
    labels = PlatziereKommentare(m, texte, plot, KommentarHindernisse(legende, wertLabels));
  const int audioTiefer = MaleKommentare(p, texte, labels, plot);
  if (o.Interaktiv) {
    for (TDispKommentar& kom : m.Kommentare) kom.Box = LeeresRechteck;
    for (const TKommentarLabel& label : labels) m.Kommentare[label.Kommentar].Box = label.Platz.Box;
  }
  // Audio comments are marked with a word.
  for (TDispKommentar& kom : m.Kommentare) {
    if (!o.MitKommentaren) break;  // on paper they are numbered above the plot
    const int32_t pos = kom.Position;
    if (pos < von || pos > bis || kom.Text.empty() || kom.Text[0] != 'A') continue;
    const int x = spalte(pos);
    const QString s = QStringLiteral("AUDIO");
    const int b = Textbreite(fm, s);
    int l = x - b / 2, t = pT + 100 + audioTiefer;
    if (l < pL || b > pR - pL) l = pL;
    else if (l + b > pR) l = pR - b;
    if (Feld(l, t, l + b, t + tg).intersects(legende)) t = legende.bottom() + 4;
    p.setPen(Qt::black);
    Schreibe(p, l, t, s);
    if (o.Interaktiv) kom.Box = TRect{l, t, l + b, t + tg};
  }

  // Audio bands.
  for (auto& wf : m.Audiodateien) {
    if (wf->Endzeit >= tStart && wf->Startzeit <= tEnd && tEnd > tStart) {
      const TDateTime s = std::max(wf->Startzeit, tStart), e = std::min(wf->Endzeit, tEnd);
      const int x1 = pL + NaechsteGanzzahl((s - tStart) / (tEnd - tStart) * w);
      const int x2 = pL + NaechsteGanzzahl((e - tStart) / (tEnd - tStart) * w);
      Zeichnen(*wf, p, TRect{x1, pT + 50 + audioTiefer, x2, pT + 70 + audioTiefer}, s, e, o.Interaktiv);
    } else {
      wf->Rechteck = LeeresRechteck;
    }
  }
  MaleLegende(p, m, legende, o);
  p.restore();
}
