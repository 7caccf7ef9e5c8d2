#include "berichtgraph.h"

#include "kommentarlabels.h"
#include "malen.h"
#include "sprache.h"

namespace {

const QColor Linie(0xB0, 0xB0, 0xB0);

// Whether the graph at this width would have to shorten or leave out a comment's label: on
// paper no hovering shows the whole text, so the graph then labels the comments with their
// numbers in the comment table.
bool LabelsGekuerzt(const TMessung& m, const TBerichtOptionen& o, int breite)
{
  const QRect feld(0, 0, breite, breite * 55 / 100);
  for (const TKommentarLabel& l : KommentarLabels(m, feld, o.Graph))
    if (l.Platz.Gekuerzt || l.Platz.Zeile < 0) return true;
  return false;
}

// For the time of the graph's painting: no title under the plot (the heading block shows it),
// and when `nummern`, the comments labelled with their numbers.
struct TGraphBeschriftung {
  TMessung& m;
  std::string titel;
  std::vector<std::pair<size_t, std::string>> texte;
  TGraphBeschriftung(TMessung& mm, const TBereich& b, bool nummern) : m(mm), titel(mm.Titel)
  {
    m.Titel.clear();
    if (!nummern) return;
    int nr = 0;
    for (size_t i : KommentareImBereich(m, b)) {
      texte.emplace_back(i, m.Kommentare[i].Text);
      m.Kommentare[i].Text = "C" + std::to_string(++nr);
    }
  }
  ~TGraphBeschriftung()
  {
    m.Titel = titel;
    for (auto& [i, text] : texte) m.Kommentare[i].Text = text;
  }
};

TBlock Graphblock(TMessung& m, const TBerichtOptionen& o, int breite, bool nummern)
{
  TBlock b;
  const int h = breite * 55 / 100;
  b.Hoehe = h + 18;
  b.Malen = [&m, o, breite, h, nummern](QPainter& p, const QRect& r) {
    const TGraphBeschriftung beschriftung(m, o.Bereich, nummern);
    TGraphOptionen g = o.Graph;
    g.Interaktiv = false;
    double yMax = 0, yMin = 0;
    const QRect feld(r.left(), r.top(), breite, h);
    PaintGraph(m, p, feld, g, yMax, yMin);
    p.setPen(QPen(Linie, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(feld.adjusted(-1, -1, 0, 0));
  };
  return b;
}

}  // namespace

bool VerlaufBloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o, int breite)
{
  const bool nummern = LabelsGekuerzt(m, o, breite);
  bl.Bloecke.push_back(Ueberschrift(Q(Sprachtext(wVerlauf)), 1));
  bl.Bloecke.push_back(Graphblock(m, o, breite, nummern));
  return nummern;
}
