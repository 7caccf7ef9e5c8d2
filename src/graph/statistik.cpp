/*
 * Draws a channel's statistics row and the status box. PaintStats builds the table's texts with
 * StatistikZeilen, lays them out with StatistikTabelle, then fills the space below the table with
 * a histogram box, its markers and optionally a value axis. The table's bottom decides where the
 * box starts, so the layout must run before the histogram. Statistics are brought up to date
 * lazily, only while drawing. Each painting function saves and restores the painter, so the fonts
 * and pens it sets stay local to it.
 */
#include "statistik.h"

#include <cmath>

#include "einheiten.h"
#include "malen.h"
#include "sprache.h"
#include "wellenband.h"
#include "zahlformat.h"

namespace {

void Schreibe(QPainter& p, int x, int y, const QString& s)
{
  // drawText takes the baseline; adding the ascent makes y the text's top, as TTexte::Schreibe
  // does.
  p.drawText(x, y + QFontMetrics(p.font()).ascent(), s);
}

// A vertical marker over the histogram box with its label centred on top.
void DrawMarker(QPainter& p, const QRect& box, const TKanalstats& s, const QString& label,
                double wert)
{
  // A value outside the class range gets no marker, e.g. the "0" marker when every sample is
  // positive.
  if (wert < s.Min || wert > s.Max) return;
  // Linear mapping: with Min 0, Max 10 and a 200-pixel box, 2.5 lands 50 pixels right of the left
  // edge. Callers ensure Max − Min ≥ 0.01, so this never divides by zero.
  const int x = box.left() + NaechsteGanzzahl((wert - s.Min) / (s.Max - s.Min) * box.width());
  p.drawLine(x, box.top(), x, box.top() + box.height() - 1);
  const int b = QFontMetrics(p.font()).horizontalAdvance(label);
  Schreibe(p, x - b / 2, box.top(), label);
}

// Pascal-style format with the locale's decimal separator, turned into a QString.
QString Zahl(const char* format, double x) { return Q(PasFormat(format, x, Dezimaltrenner())); }

QFont AchsenSchrift() { return GraphSchrift(10); }

// Under `box`: its first and last class bound at the ends, the guide values (either sign)
// where they fall between, each with a tick. A guide value's label that would touch another
// moves to a second line, and is left out (its tick stays) when that line has no room either.
void PaintWertachse(QPainter& p, const QRect& box, const TKanal& k)
{
  const TKanalstats& s = k.Stats;
  // The negated test also returns on NaN bounds, not only on an empty range.
  if (!(s.Max > s.Min)) return;
  p.setFont(AchsenSchrift());
  const QFontMetrics fm(p.font());
  const int unten = box.top() + box.height(), zeile = fm.height();
  const int rechts = box.left() + box.width();
  const QString einheit = Q(k.GetEinheit());
  std::vector<QRect> belegt;
  // Tries the first label line, then the second; a box widened by 4 pixels on each side must miss
  // every label placed so far. If both lines are taken, the text is dropped.
  const auto setze = [&](int x, const QString& text, Qt::Alignment a) {
    const int b = fm.horizontalAdvance(text);
    const int links = a == Qt::AlignLeft ? x : a == Qt::AlignRight ? x - b : x - b / 2;
    for (int z = 0; z < 2; ++z) {
      const QRect platz(links, unten + 4 + z * zeile, b, zeile);
      bool frei = true;
      for (const QRect& r : belegt) frei = frei && !platz.adjusted(-4, 0, 4, 0).intersects(r);
      if (!frei) continue;
      belegt.push_back(platz);
      Schreibe(p, platz.left(), platz.top(), text);
      return;
    }
  };
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(box.left(), unten, box.left(), unten + 3);
  p.drawLine(rechts - 1, unten, rechts - 1, unten + 3);
  // The class bounds are placed first, so guide values give way to them.
  setze(box.left(), StatistikZahl(k, s.Min), Qt::AlignLeft);
  setze(rechts, einheit.isEmpty() ? StatistikZahl(k, s.Max) : StatistikZahl(k, s.Max) + ' ' + einheit,
        Qt::AlignRight);
  const char code = k.GetEinheitCode();
  for (int j = 0; j < 3; ++j)
    for (const double t : {Bewertungsschwellen(code, j), -Bewertungsschwellen(code, j)}) {
      // Zero (an unset guide value) and values on or beyond the bounds are skipped, so no tick
      // sits on an end tick.
      if (t == 0 || t <= s.Min || t >= s.Max) continue;
      const int x = box.left() + NaechsteGanzzahl((t - s.Min) / (s.Max - s.Min) * box.width());
      p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
      p.drawLine(x, unten, x, unten + 3);
      setze(x, Q(FormatFloat("0.###", t, Dezimaltrenner())), Qt::AlignHCenter);
    }
}

}  // namespace

// Two label lines as setze places them, plus the 4-pixel gap under the box and 2 more pixels.
int WertachsenHoehe() { return 2 * QFontMetrics(AchsenSchrift()).height() + 6; }

QString FormatValue(double x)
{
  const double a = std::fabs(x);
  // The size decides the precision, whatever the sign: 0.5 gets three decimals, 12.3456 becomes
  // 12.3, and 150 gets none.
  return Zahl(a < 1 ? "%0:0.3f" : a < 10 ? "%0:0.2f" : a < 100 ? "%0:0.1f" : "%0:0.0f", x);
}

TColor BalkenFarbe(char code, double v)
{
  const double t1 = Bewertungsschwellen(code, 0);
  // A non-positive first guide value means the unit has none.
  if (t1 <= 0) return 0xFF0000;
  // Bands by magnitude, assuming ascending guide values: with 1, 2 and 3, a value of −1.5 falls in
  // the second band.
  const double a = std::fabs(v);
  if (a < t1) return 0x00FF00;
  if (a < Bewertungsschwellen(code, 1)) return 0x00FFFF;
  if (a < Bewertungsschwellen(code, 2)) return 0x0000FF;
  return 0xFF00FF;
}

QString StatistikZahl(const TKanal& k, double x)
{
  return Zahl(k.GetEinheit() == "mG" ? "%0:0.3f" : "%0f", x);
}

std::vector<TStatistikZeile> StatistikZeilen(const TKanal& k)
{
  return StatistikZeilen(k, k.Stats, k.StatParams);
}

std::vector<TStatistikZeile> StatistikZeilen(const TKanal& k, const TKanalstats& s,
                                             const TKanalStatParams& params)
{
  const std::string einheit = k.GetEinheit();
  // The common format carries a blank and the unit; edge rate and relative rise use their own
  // formats below.
  const std::string f = (einheit == "mG" ? "%0:0.3f " : "%0f ") + einheit;
  std::vector<TStatistikZeile> zeilen;
  auto zeile = [&](TWord w, const QString& wert) {
    zeilen.push_back({Q(Sprachtext(w)) + ":", wert});
  };
  zeile(wminimum, Zahl(f.c_str(), s.Min));
  zeile(wmaximum, Zahl(f.c_str(), s.Max));
  zeile(wmittelwert, Zahl(f.c_str(), s.Mittel));
  zeile(wsabweichung, Zahl(f.c_str(), s.StdAbw));
  QString p95 = Zahl(f.c_str(), s.P95);
  // The class width is added as uncertainty when it exceeds a tenth of P95: a width of 0.5 with a
  // P95 of 3 gives 5 > 3.
  if (10 * s.Klassenbreite > s.P95) p95 += " (+-" + Zahl("%0:0.1f", s.Klassenbreite) + ")";
  zeile(w95perzentil, p95);
  zeile(wflankenrate, Zahl("%0:0.1f /h", s.FlankenRate));
  const double schwelle = params.Schwelle;
  // The edge criterion picks the line's label and unit; a relative rise has no unit, and a slope
  // is per second.
  switch (params.Art) {
    case fs_absAnst: zeile(wanstieg, Zahl(f.c_str(), schwelle)); break;
    case fs_relAnst: zeile(wrelanstieg, Zahl("%0:0.1f", schwelle)); break;
    case fs_steigung: zeile(wsteigung, Zahl(f.c_str(), schwelle) + "/s"); break;
    default: zeile(wschwelle, Zahl(f.c_str(), schwelle)); break;
  }
  if (s.SpitzenMittel > 0) zeile(wSpitzenmittelwert, Zahl(f.c_str(), s.SpitzenMittel));
  return zeilen;
}

std::vector<TStatistikZelle> StatistikTabelle(const std::vector<TStatistikZeile>& zeilen,
                                              const QFont& schrift, const QRect& r)
{
  const QFontMetrics fm(schrift);
  QFont fett = schrift;
  fett.setBold(true);
  const QFontMetrics fmFett(fett);
  // Text starts 30 pixels in, beside the 26-pixel colour swatch; values end 4 pixels before the
  // right edge.
  const int th = fm.height(), links = r.left() + 30, rechts = r.left() + r.width() - 4;
  const int luecke = fmFett.horizontalAdvance(QStringLiteral("  "));
  std::vector<TStatistikZelle> zellen;
  int zeile = 0;
  for (const TStatistikZeile& z : zeilen) {
    const int bb = fm.horizontalAdvance(z.Bezeichnung), wb = fm.horizontalAdvance(z.Wert);
    const bool daneben =
        links + fmFett.horizontalAdvance(z.Bezeichnung) + luecke +
            fmFett.horizontalAdvance(z.Wert) <= rechts;
    TStatistikZelle c;
    c.Bezeichnung = QRect(links, r.top() + zeile * th, bb, th);
    // A value that doesn't fit beside its label takes the next line; the following entry starts
    // after the value's line.
    if (!daneben) ++zeile;
    // A value wider than the space is clamped to start at the labels' left.
    c.Wert = QRect(std::max(links, rechts - wb), r.top() + zeile * th, wb, th);
    ++zeile;
    zellen.push_back(c);
  }
  return zellen;
}

void PaintStats(TMessung& m, int index, QPainter& p, const QRect& r, bool fett, bool ausstehend,
                bool rechnen, const TStatistikZusatz& zusatz)
{
  p.save();
  QFont schrift = GraphSchrift();
  schrift.setBold(fett);
  p.setFont(schrift);
  TKanal* k = m.Kanal(index);
  // With no channel or fewer than two time stamps, the row gets a white box crossed out.
  if (!k || m.Zeiten.size() < 2) {
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    p.restore();
    return;
  }
  if (!k->StatsGueltig && !ausstehend && rechnen) {  // pending ones come from the worker
    try {
      k->UpdateStats();
    } catch (const std::exception&) {
      // The row shows what there is; the repaint reports errors.
    }
  }
  const TKanalstats& s = k->Stats;
  const int rR = r.left() + r.width(), rB = r.top() + r.height();
  // The rightmost 4 pixels stay unpainted.
  p.fillRect(Feld(r.left(), r.top(), rR - 4, rB), Qt::white);
  p.setPen(Qt::black);
  const std::vector<TStatistikZeile> zeilen = StatistikZeilen(*k);
  const std::vector<TStatistikZelle> zellen = StatistikTabelle(zeilen, schrift, r);
  int tabelleUnten = r.top();
  for (size_t z = 0; z < zeilen.size(); ++z) {
    const TStatistikZelle& c = zellen[z];
    Schreibe(p, c.Bezeichnung.left(), c.Bezeichnung.top(), zeilen[z].Bezeichnung);
    // Only the value goes grey; the pen is reset so the next label stays black.
    if (ausstehend) p.setPen(Qt::gray);
    Schreibe(p, c.Wert.left(), c.Wert.top(), zeilen[z].Wert);
    p.setPen(Qt::black);
    // Lines only move down, so the last value's bottom is the table's bottom.
    tabelleUnten = c.Wert.top() + c.Wert.height();
  }

  p.fillRect(Feld(r.left(), r.top(), r.left() + 26, rB - 4), QFarbe(k->Farbe));
  const int achse = zusatz.Wertachse ? WertachsenHoehe() : 0;
  // The box starts 4 pixels under the table and leaves room for the axis. A tall table can make it
  // empty; the pale fill is still drawn before that check.
  const QRect box = Feld(r.left() + 30, tabelleUnten + 4, rR - 4, rB - 4 - achse);
  p.fillRect(box.adjusted(-1, -1, 1, 1), QFarbe(0xFFFFAA));
  schrift.setBold(false);
  p.setFont(schrift);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  if (box.width() <= 0 || box.height() <= 0) {
    p.restore();
    return;
  }

  // The range test keeps DrawMarker's division finite.
  if (m.Angezeigt[static_cast<size_t>(index)] && s.Max - s.Min >= 0.01) {
    DrawMarker(p, box, s, QStringLiteral("0"), 0);
    DrawMarker(p, box, s, QString(QChar(0x2300)), s.Mittel);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    DrawMarker(p, box, s, QString(QChar(0x03C3)), s.Mittel - s.StdAbw);
    DrawMarker(p, box, s, QString(QChar(0x03C3)), s.Mittel + s.StdAbw);
    p.setPen(QPen(Qt::black, 1));
  }

  const int klassen = static_cast<int>(s.Histo.size());
  if (klassen >= 2) {
    // Starting at 1 avoids dividing by zero when every class is empty.
    int groesste = 1;
    for (int32_t c : s.Histo) groesste = std::max(groesste, c);
    const int bl = box.left(), br = box.left() + box.width(), bt = box.top(),
              bb = box.top() + box.height();
    const char code = k->GetEinheitCode();
    for (int x = bl; x <= br; ++x) {
      // Each pixel column maps to a class by rounding: with 10 classes over 101 columns, column 50
      // gives 500/101 ≈ 4.95, so class 5. The clamp catches the last columns.
      const int kl = std::min(klassen - 1, NaechsteGanzzahl(double(klassen) * (x - bl) / (br - bl + 1)));
      const int32_t anzahl = s.Histo[static_cast<size_t>(kl)];
      int hoehe = NaechsteGanzzahl(double(bb - bt) * anzahl / groesste);
      // A non-empty class shows at least one pixel, however small it is against the largest.
      if (anzahl >= 1 && hoehe < 1) hoehe = 1;
      if (hoehe <= 0) continue;
      // The column's value picks its guide-value colour.
      const double v = s.Min + (s.Max - s.Min) * (x - bl) / (br - bl + 1);
      p.setPen(QFarbe(BalkenFarbe(code, v)));
      p.drawLine(x, bb - 1, x, bb - hoehe);
    }
  }
  if (zusatz.Wertachse) PaintWertachse(p, box, *k);
  p.restore();
}

void PaintStatusBox(const TMessung& m, int32_t mouseIndex, QPainter& p, const QRect& r)
{
  p.save();
  p.setFont(GraphSchrift());
  p.fillRect(r, Knopffarbe());
  const QFontMetrics fm(p.font());
  // Values are shown only for a non-empty view and a cursor inside the time stamps.
  if (m.ViewFrom < m.ViewTo && mouseIndex >= 0 &&
      static_cast<size_t>(mouseIndex) < m.Zeiten.size()) {
    const int y = r.top() + (r.height() - fm.height()) / 2;
    int x = r.left() + 8;
    const QString zeit = DatumZeitText(m.Zeiten[static_cast<size_t>(mouseIndex)]);
    p.setPen(Qt::black);
    Schreibe(p, x, y, zeit);
    x += fm.horizontalAdvance(zeit) + 8;
    for (int i = 0; i < m.KanalAnzahl(); ++i) {
      const TKanal& k = *m.Kanal(i);
      // Hidden channels and channels with fewer samples than the cursor's index are skipped.
      if (!m.Angezeigt[static_cast<size_t>(i)] || mouseIndex >= k.Anzahl()) continue;
      const QString s = Q(k.GetName()) + ": " +
                        FormatValue(k.Werte[static_cast<size_t>(mouseIndex)]) + Q(k.GetEinheit());
      const QRect box = Feld(x, r.top(), x + fm.horizontalAdvance(s) + 4, r.top() + r.height());
      p.fillRect(box, QFarbe(k.Farbe));
      p.setPen(Qt::black);
      // A black copy one pixel down and right serves as a shadow under the white text.
      Schreibe(p, x + 3, y + 1, s);
      p.setPen(Qt::white);
      Schreibe(p, x + 2, y, s);
      x = box.left() + box.width() + 2;
    }
  }
  p.restore();
}
