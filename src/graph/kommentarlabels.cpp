/*
 * Builds and draws the graph's comment labels, but only for comments whose text starts with "C" or
 * "c" and whose sample lies in the view. PlatziereKommentare turns each such comment into a wish:
 * an anchor column, a span and a height. It hands these wishes and the obstacles from
 * KommentarHindernisse to PlatziereLabels. It then drops the text of labels given no row and
 * shortens in the middle the ones marked Gekuerzt. KommentarLabels rebuilds the plot, value labels
 * and legend box to get the same placement without painting. MaleKommentare draws the placed
 * result and reports how far the audio bands must move.
 */
#include "kommentarlabels.h"

#include <algorithm>
#include <numeric>

#include "kommentar.h"
#include "malen.h"
#include "zahlformat.h"

namespace {

// Right and Bottom are one past the last pixel (left + width), unlike QRect::right(); an empty
// rectangle becomes LeeresRechteck.
TRect AlsTRect(const QRect& r)
{
  if (r.isEmpty()) return LeeresRechteck;
  return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A small triangle in the marker's box, its tip on the middle of column x.
void MaleMarke(QPainter& p, const TRect& b, int x)
{
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // The top edge spans the box, and the tip sits on the pixel centre of column x.
  const QPointF ecken[] = {QPointF(b.Left, b.Top), QPointF(b.Right, b.Top),
                           QPointF(x + 0.5, b.Bottom)};
  p.drawPolygon(ecken, 3);
  p.restore();
}

}  // namespace

QString InDerMitteGekuerzt(const QFontMetrics& fm, const QString& s, int platz)
{
  if (fm.horizontalAdvance(s) <= platz) return s;
  const QString ellipse = QStringLiteral("…");
  // The characters as shown: a surrogate pair stays whole.
  std::vector<int> anfang, breite;
  for (int i = 0; i < s.size();) {
    const int n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    anfang.push_back(i);
    breite.push_back(n == 1 ? fm.horizontalAdvance(s.at(i)) : fm.horizontalAdvance(s.mid(i, n)));
    i += n;
  }
  anfang.push_back(int(s.size()));
  const int n = int(breite.size());
  // With ende = 0 the index n - ende points at the trailing s.size() pushed above, so nothing
  // follows the ellipsis.
  const auto text = [&](int kopf, int ende) {
    return s.left(anfang[size_t(kopf)]) + ellipse + s.mid(anfang[size_t(n - ende)]);
  };
  // Characters are added at the end and the start by turns, the end first and never fewer there
  // than at the start: the end tells "Point 12" from "Point 13".
  int kopf = 0, ende = 0;
  const auto verlaengere = [&](const auto& passt) {
    while (kopf + ende < n) {
      // The tail grows first and the head only while it is shorter: (0,0) → (0,1) → (1,1) → (1,2).
      // When one side no longer fits, the other may still grow.
      if (ende > kopf && passt(kopf + 1, ende)) ++kopf;
      else if (passt(kopf, ende + 1)) ++ende;
      else break;
    }
  };
  // First by the characters' widths, then measured as a whole: kerning moves a pixel or two.
  const int ellipsenBreite = fm.horizontalAdvance(ellipse);
  int summe = ellipsenBreite;
  verlaengere([&](int k, int e) {
    // The character being tried is the next head character when k grew, else the next tail
    // character counted from the end.
    const int b = k > kopf ? breite[size_t(kopf)] : breite[size_t(n - 1 - ende)];
    if (summe + b > platz) return false;
    summe += b;
    return true;
  });
  const auto passt = [&](int k, int e) { return fm.horizontalAdvance(text(k, e)) <= platz; };
  // The summed estimate can exceed the measured width, so head characters are dropped first, then
  // tail ones; at (0,0) only the ellipsis remains.
  while (kopf + ende > 0 && !passt(kopf, ende)) {
    if (kopf > 0) --kopf;
    else --ende;
  }
  // Grows again, now measuring the whole string, to regain what the estimate left out.
  verlaengere(passt);
  return text(kopf, ende);
}

std::vector<QRect> KommentarHindernisse(const QRect& legende,
                                        const std::vector<TWertLabel>& wertLabels)
{
  std::vector<QRect> h;
  h.reserve(wertLabels.size() + 1);
  if (!legende.isEmpty()) h.push_back(legende);
  for (const TWertLabel& l : wertLabels) h.push_back(l.Box);
  return h;
}

std::vector<TKommentarLabel> PlatziereKommentare(const TMessung& m, TTexte& texte,
                                                 const QRect& plot,
                                                 const std::vector<QRect>& hindernisse)
{
  const QFontMetrics& fm = texte.Metrik();
  std::vector<TKommentarLabel> labels;
  const int32_t von = m.ViewFrom, bis = m.ViewTo;
  // An empty or reversed view gives no labels and keeps bis - von below from being zero.
  if (von >= bis) return labels;
  const int pL = plot.left(), pR = plot.left() + plot.width(), pT = plot.top();
  const int w = pR - pL, tg = fm.height();

  // Left to right by position; the first of equal positions first.
  std::vector<size_t> folge(m.Kommentare.size());
  std::iota(folge.begin(), folge.end(), size_t{0});
  // A stable sort keeps comments at the same sample in their Kommentare order.
  std::stable_sort(folge.begin(), folge.end(), [&m](size_t a, size_t b) {
    return m.Kommentare[a].Position < m.Kommentare[b].Position;
  });
  std::vector<TLabelWunsch> wuensche;
  for (size_t i : folge) {
    const TDispKommentar& kom = m.Kommentare[i];
    if (kom.Position < von || kom.Position > bis || kom.Text.empty()) continue;
    if (kom.Text[0] != 'C' && kom.Text[0] != 'c') continue;
    TKommentarLabel label;
    label.Kommentar = i;
    // For example, with von = 0, bis = 1000, w = 500 and Position 250, X = pL + 125; at Position =
    // bis, X = pR, one column past the plot.
    label.X = pL + NaechsteGanzzahl(static_cast<double>(kom.Position - von) / (bis - von) * w);
    int l = label.X, r = label.X;
    for (const std::string& z : KommentarZeilen(kom.Text)) {
      label.Zeilen.push_back(Q(z));
      const int bz = texte.Breite(label.Zeilen.back());
      l = std::min(l, label.X - bz / 2);
      r = std::max(r, label.X + bz / 2);
    }
    // Four pixels of padding on each side, matched by the -8 when shortening and the +8 in
    // Mindestbreite.
    l -= 4, r += 4;
    // Inside the plot: a label at the view's first or last sample is moved in.
    int d = 0;
    // A label wider than the plot is aligned to its left edge and overflows to the right.
    if (r - l > pR - pL || l < pL) d = pL - l;
    else if (r > pR) d = pR - r;
    // The last sample's column lies right outside the plot: its "V" points from the last one.
    wuensche.push_back({std::clamp(label.X, pL, pR - 1), l + d, r + d,
                        static_cast<int>(label.Zeilen.size()) * tg + 8});
    labels.push_back(std::move(label));
  }

  TLabelRahmen rahmen;
  rahmen.Links = pL;
  rahmen.Rechts = pR;
  rahmen.Oben = pT;
  for (const QRect& h : hindernisse)
    if (!h.isEmpty()) rahmen.Hindernisse.push_back(AlsTRect(h));
  // Enough for a few characters on either side of the ellipsis: "Po…112" from "Po…113".
  rahmen.Mindestbreite = texte.Breite(QStringLiteral("000…000")) + 8;
  const std::vector<TLabelPlatz> plaetze = PlatziereLabels(wuensche, rahmen);
  QHash<QPair<QString, int>, QString> gekuerzt;
  for (size_t j = 0; j < labels.size(); ++j) {
    TKommentarLabel& label = labels[j];
    // Each place is read by the same index as its wish.
    label.Platz = plaetze[j];
    if (label.Platz.Zeile < 0) {
      label.Zeilen.clear();
      continue;
    }
    if (!label.Platz.Gekuerzt) continue;
    // The text room is the box width less the 4-pixel padding on each side; the cache shortens a
    // repeated line at the same width only once.
    const int platz = label.Platz.Box.Right - label.Platz.Box.Left - 8;
    for (QString& z : label.Zeilen) {
      const QPair<QString, int> schluessel(z, platz);
      auto it = gekuerzt.find(schluessel);
      if (it == gekuerzt.end())
        it = gekuerzt.insert(schluessel, InDerMitteGekuerzt(fm, z, platz));
      z = *it;
    }
  }
  return labels;
}

std::vector<TKommentarLabel> KommentarLabels(const TMessung& m, const QRect& rect,
                                             const TGraphOptionen& o)
{
  const QRect plot = PlotRechteck(m, rect, o);
  TTexte texte(GraphSchrift());
  // Uses the same value axis, starting at 0, that PaintGraph states.
  const std::vector<TWertLabel> werte = WertLabels(texte, plot, YSkalaOben(m, o.ManualTop), 0);
  return PlatziereKommentare(
      m, texte, plot,
      KommentarHindernisse(LegendenBox(m, plot.top(), plot.left() + plot.width()), werte));
}

int MaleKommentare(QPainter& p, TTexte& texte, const std::vector<TKommentarLabel>& labels,
                   const QRect& plot)
{
  const int pL = plot.left(), pR = plot.left() + plot.width(), tg = texte.Metrik().height();
  int unten = 0;
  bool mehrereZeilen = false;
  for (const TKommentarLabel& label : labels) {
    const TRect& b = label.Platz.Box;
    if (label.Platz.Zeile < 0) {
      // A label without a row gets only a marker, and only if its box has width.
      if (b.Right > b.Left) MaleMarke(p, b, std::clamp(label.X, pL, pR - 1));
      continue;
    }
    mehrereZeilen |= label.Platz.Zeile > 0;
    unten = std::max(unten, b.Bottom);
    const QRect box = Feld(b.Left, b.Top, b.Right, b.Bottom);
    p.fillRect(box, Qt::white);
    Umrahme(p, box, Qt::black);
    p.setPen(QPen(Qt::black, 1));
    const int mitte = (b.Left + b.Right) / 2;
    int y = b.Top + 4;
    for (const QString& z : label.Zeilen) {
      texte.Schreibe(p, mitte - texte.Breite(z) / 2, y, z);
      y += tg;
    }
    const int xv = std::clamp(label.X, pL, pR - 1);
    // The "V" reaches 4 pixels below the box, and its arms stop at the plot edges.
    p.drawLine(std::max(pL, xv - 4), b.Bottom, xv, b.Bottom + 4);
    p.drawLine(xv, b.Bottom + 4, std::min(pR - 1, xv + 4), b.Bottom);
  }
  if (!mehrereZeilen) return 0;
  // While every label stands in row 0 the bands stay put. Otherwise they move by how far the
  // lowest box plus LabelSpitze and LabelAbstand reaches past 50 pixels below the plot top.
  return std::max(0, unten + LabelSpitze + LabelAbstand - (plot.top() + 50));
}
