#include "kommentarlabels.h"

#include <algorithm>
#include <numeric>

#include "kommentar.h"
#include "malen.h"
#include "zahlformat.h"

namespace {

TRect AlsTRect(const QRect& r)
{
  if (r.isEmpty()) return LeeresRechteck;
  return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

std::vector<TKommentarLabel> PlatziereKommentare(const TMessung& m, TTexte& texte,
                                                 const QRect& plot, const QRect& legende)
{
  const QFontMetrics& fm = texte.Metrik();
  std::vector<TKommentarLabel> labels;
  const int32_t von = m.ViewFrom, bis = m.ViewTo;
  if (von >= bis) return labels;
  const int pL = plot.left(), pR = plot.left() + plot.width(), pT = plot.top();
  const int w = pR - pL, tg = fm.height();

  // Left to right by position; the first of equal positions first.
  std::vector<size_t> folge(m.Kommentare.size());
  std::iota(folge.begin(), folge.end(), size_t{0});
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
    label.X = pL + NaechsteGanzzahl(static_cast<double>(kom.Position - von) / (bis - von) * w);
    int l = label.X, r = label.X;
    for (const std::string& z : KommentarZeilen(kom.Text)) {
      label.Zeilen.push_back(Q(z));
      const int bz = texte.Breite(label.Zeilen.back());
      l = std::min(l, label.X - bz / 2);
      r = std::max(r, label.X + bz / 2);
    }
    l -= 4, r += 4;
    // Inside the plot: a label at the view's first or last sample is moved in.
    int d = 0;
    if (r - l > pR - pL || l < pL) d = pL - l;
    else if (r > pR) d = pR - r;
    wuensche.push_back({label.X, l + d, r + d, static_cast<int>(label.Zeilen.size()) * tg + 8});
    labels.push_back(std::move(label));
  }

  TLabelRahmen rahmen;
  rahmen.Links = pL;
  rahmen.Rechts = pR;
  rahmen.Oben = pT + 6;
  rahmen.Legende = AlsTRect(legende);
  rahmen.Mindestbreite = texte.Breite(QStringLiteral("…")) + 8;
  const std::vector<TLabelPlatz> plaetze = PlatziereLabels(wuensche, rahmen);
  QHash<QPair<QString, int>, QString> gekuerzt;
  for (size_t j = 0; j < labels.size(); ++j) {
    TKommentarLabel& label = labels[j];
    label.Platz = plaetze[j];
    if (!label.Platz.Gekuerzt) continue;
    const int platz = label.Platz.Box.Right - label.Platz.Box.Left - 8;
    for (QString& z : label.Zeilen) {
      const QPair<QString, int> schluessel(z, platz);
      auto it = gekuerzt.find(schluessel);
      if (it == gekuerzt.end())
        it = gekuerzt.insert(schluessel, fm.elidedText(z, Qt::ElideRight, platz));
      z = *it;
    }
  }
  return labels;
}

std::vector<TKommentarLabel> KommentarLabels(const TMessung& m, const QRect& rect,
                                             const TGraphOptionen& o)
{
  const QRect plot(rect.left(), PlotOben(m, rect, o), rect.width(), rect.height());
  TTexte texte(GraphSchrift());
  return PlatziereKommentare(m, texte, plot,
                             LegendenBox(m, plot.top(), plot.left() + plot.width()));
}

int MaleKommentare(QPainter& p, TTexte& texte, const std::vector<TKommentarLabel>& labels,
                   const QRect& plot)
{
  const int pL = plot.left(), pR = plot.left() + plot.width(), tg = texte.Metrik().height();
  int unten = 0;
  bool mehrereZeilen = false;
  for (const TKommentarLabel& label : labels) {
    const TRect& b = label.Platz.Box;
    if (label.Platz.Zeile < 0) continue;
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
    p.drawLine(std::max(pL, xv - 4), b.Bottom, xv, b.Bottom + 4);
    p.drawLine(xv, b.Bottom + 4, std::min(pR - 1, xv + 4), b.Bottom);
  }
  if (!mehrereZeilen) return 0;
  return std::max(0, unten + LabelSpitze + LabelAbstand - (plot.top() + 50));
}
