#include "kommentarmarken.h"

#include <algorithm>

namespace {

struct TRahmen {
  const std::vector<int>& Spalten;
  int Links, Rechts, Unten, BoxHoehe;
  const std::function<int(const std::string&)>& Textbreite;
};

// Per row the first column that no box or leader takes: markers are set left to right, so a
// row's last box is the only one in the way of the next.
struct TFrei {
  int Ab[MarkenZeilenMax];
};

// The marker of the comments von..bis (0-based) in the lowest row with room from which its
// leader passes the rows below; false, and `frei` unchanged, when there is none. Its box stands
// centred over the leader, or with `nachLinks` as far left as the row and the leader allow (room for
// the next marker's leader on its right).
bool Setze(TKommentarMarke& mk, size_t von, size_t bis, bool nachLinks, const TRahmen& r,
           TFrei& frei)
{
  mk.Von = int(von) + 1;
  mk.Bis = int(bis) + 1;
  mk.X1 = r.Spalten[von];
  mk.X2 = r.Spalten[bis];
  mk.Mitte = mk.X1 + (mk.X2 - mk.X1) / 2;
  mk.Text = MarkenText(mk.Von, mk.Bis);
  const int breite = r.Textbreite(mk.Text) + 2 * MarkenRand;
  const int mitte = std::max(r.Links, std::min(mk.Mitte - breite / 2, r.Rechts - breite));
  const int links = std::max(r.Links, std::min(mitte, mk.Mitte + MarkenRand + 1 - breite));
  int zeile = -1, l = mitte;
  for (int z = 0; z < MarkenZeilenMax; ++z) {
    l = nachLinks ? std::max(frei.Ab[z], links) : mitte;
    if (frei.Ab[z] <= l && l <= mitte) {
      zeile = z;
      break;
    }
    if (frei.Ab[z] > mk.Mitte) break;
  }
  if (zeile < 0) return false;
  frei.Ab[zeile] = l + breite + MarkenLuecke;
  for (int z = 0; z < zeile; ++z) frei.Ab[z] = std::max(frei.Ab[z], mk.Mitte + 1 + MarkenLuecke);
  const int oben = MarkenZeileOben(r.Unten, r.BoxHoehe, zeile);
  mk.Box = TRect{l, oben, l + breite, oben + r.BoxHoehe};
  mk.Zeile = zeile;
  return true;
}

}  // namespace

std::string MarkenText(int von, int bis)
{
  if (von == bis) return std::to_string(von);
  return std::to_string(von) + "\u2013" + std::to_string(bis);
}

int MarkenZeileOben(int unten, int boxHoehe, int zeile)
{
  return unten - MarkenStrich - (zeile + 1) * (boxHoehe + MarkenZeiger);
}

TMarkenLage LegeMarken(const std::vector<int>& spalten, int links, int rechts, int unten,
                       int boxHoehe, const std::function<int(const std::string&)>& textbreite)
{
  TMarkenLage lage;
  if (spalten.empty()) return lage;
  const TRahmen r{spalten, links, rechts, unten, boxHoehe, textbreite};
  struct TGesetzt {
    TKommentarMarke Marke;
    TFrei Vorher;
  };
  std::vector<TGesetzt> gesetzt;
  TFrei frei;
  std::fill(std::begin(frei.Ab), std::end(frei.Ab), links);
  for (size_t i = 0; i < spalten.size();) {
    // Ticks too close to be told apart share a marker.
    size_t bis = i;
    while (bis + 1 < spalten.size() && spalten[bis + 1] - spalten[bis] < MarkenMindestabstand)
      ++bis;
    size_t von = i;
    TGesetzt neu{{}, frei};
    while (!Setze(neu.Marke, von, bis, false, r, frei)) {
      // No room: the marker on its left moves left, if that makes room; else it takes that one
      // in, and its place. Alone in the first row it always has room.
      TGesetzt links = gesetzt.back();
      TFrei versuch = links.Vorher;
      if (Setze(links.Marke, size_t(links.Marke.Von - 1), size_t(links.Marke.Bis - 1), true, r,
                versuch)) {
        neu.Vorher = versuch;
        if (Setze(neu.Marke, von, bis, false, r, versuch)) {
          gesetzt.back() = links;
          frei = versuch;
          break;
        }
      }
      neu.Vorher = frei = gesetzt.back().Vorher;
      von = size_t(gesetzt.back().Marke.Von - 1);
      gesetzt.pop_back();
    }
    gesetzt.push_back(std::move(neu));
    i = bis + 1;
  }
  for (TGesetzt& g : gesetzt) {
    lage.Zeilen = std::max(lage.Zeilen, g.Marke.Zeile + 1);
    lage.Marken.push_back(std::move(g.Marke));
  }
  lage.Hoehe = unten - MarkenZeileOben(unten, boxHoehe, lage.Zeilen - 1) + 1;
  return lage;
}
