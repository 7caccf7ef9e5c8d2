/*
 * Builds the report's course section. GraphenNachEinheit groups the shown channels by unit code
 * and unit text. VerlaufBloecke then appends, per group, a quantity heading, a graph block and,
 * unless the background is white or the unit has no guide values, a band legend. GraphLage places
 * the parts from the plot rectangle: the strip of comment markers on top, the graph under it.
 * Graphblock keeps that layout and the comments' columns, and its painting closure holds the
 * measurement by reference, so the measurement must outlive the block.
 */
#include "berichtgraph.h"

#include <QFontMetrics>
#include <algorithm>
#include <string_view>

#include "berichtformat.h"
#include "einheiten.h"
#include "graph.h"
#include "malen.h"
#include "sprache.h"
#include "zahlformat.h"

namespace {

using Berichtfarbe::Grau;
using Berichtfarbe::Linie;
using Berichtfarbe::Tinte;
const QColor Markenfarbe(0x30, 0x30, 0x30);

QString T(TWord w) { return Q(Sprachtext(w)); }

QFont Markenschrift() { return BerichtSchrift(10); }
int MarkenBoxHoehe() { return QFontMetrics(Markenschrift()).height() + 2; }

bool Enthaelt(const std::vector<int32_t>& v, int32_t i)
{
  return std::find(v.begin(), v.end(), i) != v.end();
}

// The channel whose bands the viewer shows: the current one if shown, else the first shown.
int32_t AchseDesBetrachters(const TMessung& m)
{
  // Angezeigt is read at AktKanal only when m.Kanal gives a channel for that index.
  if (m.Kanal(m.AktKanal) && m.Angezeigt[size_t(m.AktKanal)]) return m.AktKanal;
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i)
    if (m.Angezeigt[size_t(i)]) return i;
  // Returns -1 when no channel is shown; Enthaelt then finds it in no graph, so every graph drops
  // the fixed top.
  return -1;
}

TGraphOptionen Graphoptionen(const TMessung& m, const TBerichtOptionen& o, const TEinheitGraph& g)
{
  TGraphOptionen go = o.Graph;
  go.Interaktiv = false;
  go.Kanaele = g.Kanaele;
  go.AchsenAussen = true;
  go.MitKommentaren = false;  // numbered above the plot
  go.MitTitel = false;        // the heading block gives it
  go.OhneLigaturen = true;
  // A fixed top was chosen for the unit whose bands the viewer showed.
  if (!Enthaelt(g.Kanaele, AchseDesBetrachters(m))) go.ManualTop = -1;
  return go;
}

int Graphhoehe(const TMessung& m, const TGraphOptionen& go, int breite)
{
  // The flank term counts all channels of the measurement, not only this graph's. Example: width
  // 1000, 3 channels, flanks on: 450 + 21 = 471.
  return breite * 45 / 100 + (go.MitFlanken ? 7 * m.KanalAnzahl() : 0);
}

// The comments' columns in the order of their numbers, as PaintCurve places their samples.
std::vector<int> Spalten(const TMessung& m, const TBereich& b, const QRect& plot)
{
  std::vector<int> spalten;
  const int w = plot.width();
  for (size_t i : KommentareImBereich(m, b)) {
    // A range of a single row gives 0, which avoids dividing by zero. Example: Von 100, Bis 300,
    // Position 150 gives 0.25; with plot left 60 and width 800, the column is 60 + 200 = 260.
    const double anteil =
        b.Bis > b.Von ? double(m.Kommentare[i].Position - b.Von) / (b.Bis - b.Von) : 0;
    // The clamp puts a comment at Bis (share 1) on the last column, left + w − 1, not one past the
    // plot. The max(0, …) keeps the bounds ordered for a plot of zero width.
    spalten.push_back(std::clamp(plot.left() + NaechsteGanzzahl(anteil * w), plot.left(),
                                 plot.left() + std::max(0, w - 1)));
  }
  return spalten;
}

void MaleMarken(QPainter& p, const TGraphLage& lage, const std::vector<int>& spalten, QPoint ecke)
{
  const QFont f = Markenschrift();
  const QFontMetrics fm(f);
  // The horizontal bar sits MarkenStrich above the strip's bottom, and the comments' ticks hang
  // down from it.
  const int bar = ecke.y() + lage.StreifenUnten - MarkenStrich;
  p.setFont(f);
  for (const TKommentarMarke& mk : lage.Kommentare.Marken) {
    const QRect box = Feld(mk.Box.Left, mk.Box.Top, mk.Box.Right, mk.Box.Bottom).translated(ecke);
    p.setPen(QPen(Markenfarbe, 1));
    const int x = ecke.x() + mk.Mitte;
    p.drawLine(x, box.bottom() + 1, x, bar);
    p.drawLine(ecke.x() + mk.X1, bar, ecke.x() + mk.X2, bar);
    for (int n = mk.Von; n <= mk.Bis; ++n) {
      // Von and Bis are comment numbers counted from 1, hence n − 1. A marker covering several
      // comments draws a tick at each of their columns.
      const int xs = ecke.x() + spalten[size_t(n - 1)];
      p.drawLine(xs, bar, xs, bar + MarkenStrich - 1);
    }
    // The box is filled after the lines, so its white field, frame and text lie over anything
    // drawn beneath.
    p.fillRect(box, Qt::white);
    Umrahme(p, box, Markenfarbe);
    p.setPen(Tinte);
    p.drawText(box, Qt::AlignCenter, Q(mk.Text));
  }
}

// The quantity over a graph, and its channels beside it.
TBlock Graphkopf(const TMessung& m, const TEinheitGraph& g, int folgende)
{
  const QFont fett = BerichtSchrift(13, true), normal = BerichtSchrift(12);
  const QString groesse = GroessenText(g.Code, g.Einheit);
  QStringList namen;
  for (int32_t i : g.Kanaele) namen << Q(m.Kanal(i)->GetName());
  const QString kanaele = namen.join(QStringLiteral(", "));
  TBlock b;
  b.Hoehe = QFontMetrics(fett).height() + 6;
  b.MitNaechsten = folgende;
  b.Malen = [=](QPainter& p, const QRect& r) {
    const int h = QFontMetrics(fett).height();
    const int breite = QFontMetrics(fett).horizontalAdvance(groesse);
    p.setFont(fett);
    p.setPen(Tinte);
    p.drawText(QRect(r.left(), r.top(), breite, h), Qt::AlignLeft | Qt::AlignBottom, groesse);
    // The channel names start 14 pixels after the quantity text and are elided to the width left
    // to the right edge.
    const int x = r.left() + breite + 14;
    p.setFont(normal);
    p.setPen(Grau);
    p.drawText(QRect(x, r.top(), r.right() - x, h), Qt::AlignLeft | Qt::AlignBottom,
               QFontMetrics(normal).elidedText(kanaele, Qt::ElideRight, r.right() - x));
  };
  return b;
}

TBlock Graphblock(TMessung& m, const TBerichtOptionen& o, const TEinheitGraph& g, int breite)
{
  const TGraphLage lage = GraphLage(m, o, g, breite);
  const TGraphOptionen go = Graphoptionen(m, o, g);
  // lage.Plot is already shifted down by the strip, but only its x values matter here, so the
  // columns match the ones GraphLage used for the markers.
  const std::vector<int> spalten = Spalten(m, o.Bereich, lage.Plot);
  TBlock b;
  b.Hoehe = lage.Hoehe + 10;
  b.Malen = [&m, lage, go, spalten](QPainter& p, const QRect& r) {
    const QPoint ecke = r.topLeft();
    MaleMarken(p, lage, spalten, ecke);
    double yMax = 0, yMin = 0;
    // PaintGraph's y range outputs are not used here.
    PaintGraph(m, p, lage.Graph.translated(ecke), go, yMax, yMin);
    p.setPen(QPen(Linie, 1));
    p.setBrush(Qt::NoBrush);
    // The -1 offsets draw the frame one pixel outside the plot's top and left edges.
    p.drawRect(lage.Plot.translated(ecke).adjusted(-1, -1, 0, 0));
  };
  return b;
}

// Under a graph: per band a swatch in its colour, its range and its name; in one line when they
// fit, else in two columns, else one under the other.
TBlock Baenderblock(const QStringList& texte, int breite)
{
  const QFont f = BerichtSchrift(11);
  const QFontMetrics fm(f);
  const int zh = fm.height() + 4, feld = fm.height() - 2, abstand = 18;
  const auto eintrag = [&](const QString& s) { return feld + 6 + fm.horizontalAdvance(s); };
  int spalten = 1;
  // Tries four columns, then two; when neither fits, spalten stays 1. Example: widest entry 200,
  // breite 700: 4·200 + 3·18 = 854 does not fit, 2·200 + 18 = 418 does, so two columns in two
  // rows.
  for (int n : {4, 2}) {
    int noetig = 0;
    // Reads exactly four texts, as Baendertexte returns for a unit with guide values.
    for (int k = 0; k < 4; ++k) noetig = std::max(noetig, eintrag(texte[k]));
    if (n * noetig + (n - 1) * abstand <= breite) {
      spalten = n;
      break;
    }
  }
  // Each column's pitch includes its share of the gaps, so the last column ends at breite.
  const int zeilen = 4 / spalten, spalte = (breite + abstand) / spalten;
  TBlock b;
  b.Hoehe = zeilen * zh + 14;
  b.Malen = [=](QPainter& p, const QRect& r) {
    p.setFont(f);
    for (int k = 0; k < 4; ++k) {
      const int x = r.left() + (k % spalten) * spalte, y = r.top() + (k / spalten) * zh;
      const QRect q(x, y + (zh - feld) / 2, feld, feld);
      p.fillRect(q, QFarbe(Bandfarbe(k)));
      Umrahme(p, q, Grau);
      p.setPen(Tinte);
      p.drawText(QRect(x + feld + 6, y, spalte - feld - 6, zh), Qt::AlignLeft | Qt::AlignVCenter,
                 texte[k]);
    }
  };
  return b;
}

// A guide value with its unit, in the report's locale: "0,3 V/m".
QString Wert(double v, const std::string& einheit)
{
  return einheit.empty() ? Richtwert(v) : Richtwert(v) + QLatin1Char(' ') + Q(einheit);
}

}  // namespace

std::vector<TEinheitGraph> GraphenNachEinheit(const TMessung& m)
{
  std::vector<TEinheitGraph> graphen;
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    if (!m.Angezeigt[size_t(i)]) continue;
    const TKanal& k = *m.Kanal(i);
    const char code = k.GetEinheitCode();
    auto g = std::find_if(graphen.begin(), graphen.end(), [&](const TEinheitGraph& e) {
      return e.Code == code && e.Einheit == k.GetEinheit();
    });
    // insert returns an iterator to the new group, which replaces the end iterator left by
    // find_if.
    if (g == graphen.end()) g = graphen.insert(graphen.end(), {code, k.GetEinheit(), {}});
    g->Kanaele.push_back(i);
  }
  return graphen;
}

QString GroessenText(char code, const std::string& einheit)
{
  struct TGroesse {
    std::string_view Codes;
    TWord Wort;
  };
  static constexpr TGroesse Groessen[] = {
      {"Bbm", wGroesseMagnetisch}, {"Ee", wGroesseElektrisch},     {"D", wGroesseHFFeldstaerke},
      {"P", wGroesseLeistungsdichte}, {"Uu", wGroesseSpannung}, {"f", wGroesseFrequenz}};
  TWord w = wGroesseMesswerte;
  // A code that is in no entry keeps wGroesseMesswerte.
  for (const TGroesse& g : Groessen)
    if (g.Codes.find(code) != std::string_view::npos) w = g.Wort;
  return einheit.empty() ? T(w) : T(w) + QStringLiteral(" [") + Q(einheit) + QLatin1Char(']');
}

QStringList Baendertexte(char code, const std::string& einheit)
{
  // A first threshold of 0 marks a unit without guide values; the empty list makes VerlaufBloecke
  // leave out the legend.
  if (Bewertungsschwellen(code, 0) == 0) return {};
  const auto text = [](TWord w, const std::vector<QString>& werte) {
    std::vector<std::string> s;
    for (const QString& x : werte) s.push_back(x.toStdString());
    return Q(SprachtextMit(w, s));
  };
  const double t1 = Bewertungsschwellen(code, 0), t2 = Bewertungsschwellen(code, 1),
               t3 = Bewertungsschwellen(code, 2);
  const QString strich = QStringLiteral(" \u2014 ");
  // Only the upper value of a range carries the unit ("20 to 100 nT"), because the lower one is
  // passed an empty unit.
  return {text(wBandUnter, {Wert(t1, einheit)}) + strich + T(wBandKeine),
          text(wBandVonBis, {Wert(t1, {}), Wert(t2, einheit)}) + strich + T(wBandLeicht),
          text(wBandVonBis, {Wert(t2, {}), Wert(t3, einheit)}) + strich + T(wBandStark),
          text(wBandAb, {Wert(t3, einheit)}) + strich + T(wBandExtrem)};
}

TGraphLage GraphLage(const TMessung& m, const TBerichtOptionen& o, const TEinheitGraph& g,
                     int breite)
{
  const TGraphOptionen go = Graphoptionen(m, o, g);
  const QRect feld(0, 0, breite, Graphhoehe(m, go, breite));
  const QRect plot = PlotRechteck(m, feld, go);
  const QFontMetrics fm(Markenschrift());
  const auto textbreite = [&fm](const std::string& s) { return fm.horizontalAdvance(Q(s)); };
  const std::vector<int> spalten = Spalten(m, o.Bereich, plot);
  const int links = plot.left(), rechts = plot.left() + plot.width();
  TGraphLage lage;
  // The first call, made with 0, yields only the strip's height; the second places the markers
  // with that height.
  lage.StreifenUnten = LegeMarken(spalten, links, rechts, 0, MarkenBoxHoehe(), textbreite).Hoehe;
  lage.Kommentare =
      LegeMarken(spalten, links, rechts, lage.StreifenUnten, MarkenBoxHoehe(), textbreite);
  // Two pixels between the ticks and the plot's frame.
  const int oben = lage.StreifenUnten + (spalten.empty() ? 0 : 2);
  lage.Graph = feld.translated(0, oben);
  lage.Plot = plot.translated(0, oben);
  // The block's height is the strip, the two-pixel gap when there are comments, and the graph's
  // own height.
  lage.Hoehe = oben + feld.height();
  return lage;
}

bool VerlaufBloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o, int breite)
{
  const std::vector<TEinheitGraph> graphen = GraphenNachEinheit(m);
  for (size_t i = 0; i < graphen.size(); ++i) {
    const TEinheitGraph& g = graphen[i];
    const QStringList baender =
        o.Graph.HintergrundWeiss ? QStringList() : Baendertexte(g.Code, g.Einheit);
    // Counts the blocks that follow the quantity heading and should stay with it: the graph, and
    // the legend when there is one. The section heading on the first graph asks for one more, to
    // include the quantity heading itself.
    const int folgende = baender.isEmpty() ? 1 : 2;
    if (i == 0) bl.Bloecke.push_back(Ueberschrift(T(wVerlauf), folgende + 1));
    bl.Bloecke.push_back(Graphkopf(m, g, folgende));
    bl.Bloecke.push_back(Graphblock(m, o, g, breite));
    if (!baender.isEmpty()) bl.Bloecke.push_back(Baenderblock(baender, breite));
  }
  // Returns true in every case.
  return true;
}
