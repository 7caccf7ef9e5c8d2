#include "labellage.h"

#include <algorithm>

namespace {

bool Ueberlappt(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

int Breite(const TRect& r) { return r.Right - r.Left; }

}  // namespace

int LabelZeilenabstand(const std::vector<TLabelWunsch>& labels)
{
  int hoehe = 0;
  for (const TLabelWunsch& w : labels) hoehe = std::max(hoehe, w.Hoehe);
  return hoehe + LabelSpitze + LabelAbstand;
}

std::vector<TLabelPlatz> PlatziereLabels(const std::vector<TLabelWunsch>& labels,
                                         const TLabelRahmen& rahmen)
{
  std::vector<TLabelPlatz> plaetze(labels.size());
  // Every row is as high as the highest label, so that rows never reach into each other; boxes
  // of one row are kept apart, and each contains its sample's column. So in a row only its
  // rightmost label can be in the way of the next one.
  const int abstand = LabelZeilenabstand(labels);
  const TRect& lg = rahmen.Legende;
  const bool mitLegende = lg.Right > lg.Left && lg.Bottom > lg.Top;
  // Labels in the legend's columns take the rows from the first one below it.
  int ersteUnterLegende = 0;
  if (mitLegende) {
    const int frei = lg.Bottom + 3 - rahmen.Oben;
    ersteUnterLegende = std::max(0, (frei + abstand - 1) / abstand);
  }
  std::vector<int> letzter;  // per row: the index of its rightmost label, −1 for none

  for (size_t i = 0; i < labels.size(); ++i) {
    const TLabelWunsch& w = labels[i];
    const bool unterLegende = mitLegende && Ueberlappt(w.Links, w.Rechts, lg.Left, lg.Right) &&
                              Ueberlappt(rahmen.Oben, rahmen.Oben + w.Hoehe, lg.Top, lg.Bottom);
    const int erste = unterLegende ? ersteUnterLegende : 0;
    if (letzter.size() < size_t(erste + LabelZeilen)) letzter.resize(size_t(erste + LabelZeilen), -1);
    TLabelPlatz& p = plaetze[i];
    const auto setze = [&](int zeile, int l, int r, bool gekuerzt) {
      const int t = rahmen.Oben + zeile * abstand;
      p.Box = TRect{l, t, r, t + w.Hoehe};
      p.Zeile = zeile;
      p.Gekuerzt = gekuerzt;
      letzter[size_t(zeile)] = int(i);
    };

    for (int z = erste; z < erste + LabelZeilen && p.Zeile < 0; ++z) {
      const int k = letzter[size_t(z)];
      if (k < 0 || plaetze[size_t(k)].Box.Right <= w.Links) setze(z, w.Links, w.Rechts, false);
    }
    if (p.Zeile >= 0) continue;

    // No row has room for the whole label: it shares a row with that row's last label, taking
    // what is free right of it, or else half the distance between their samples (the other
    // label narrows to its half). The row giving it most room wins.
    struct TWahl {
      int Zeile = -1, Links = 0, Rechts = 0;
      int Nachbar = -1, NachbarLinks = 0, NachbarRechts = 0;  // the row's last label, narrowed
    } beste;
    // Beside a row's last label as that stands, or else with that label narrowed: the first can
    // fail where the second fits, as near the plot's right edge, where a label cannot widen to
    // the right of its sample.
    for (int z = erste; z < erste + LabelZeilen; ++z) {
      const int k = letzter[size_t(z)];
      const TRect& nb = plaetze[size_t(k)].Box;
      const int xk = labels[size_t(k)].X;
      for (const bool schmaler : {false, true}) {
        TWahl wahl;
        wahl.Zeile = z;
        int a = nb.Right;
        if (schmaler) {
          // Half the distance, less where the plot's right edge leaves this label no room.
          a = std::min({nb.Right, xk + (w.X - xk + 1) / 2, w.Rechts - rahmen.Mindestbreite});
          wahl.Nachbar = k;
          wahl.NachbarRechts = a;
          wahl.NachbarLinks = std::max(nb.Left, 2 * xk - a);
          if (wahl.NachbarRechts - wahl.NachbarLinks < rahmen.Mindestbreite ||
              !(wahl.NachbarLinks <= xk && xk < wahl.NachbarRechts))
            continue;
        }
        wahl.Links = std::max(w.Links, a);
        wahl.Rechts = a > w.Links ? std::min(w.Rechts, 2 * w.X - wahl.Links) : w.Rechts;
        if (wahl.Rechts - wahl.Links < rahmen.Mindestbreite ||
            !(wahl.Links <= w.X && w.X < wahl.Rechts))
          continue;
        if (beste.Zeile < 0 || wahl.Rechts - wahl.Links > beste.Rechts - beste.Links) beste = wahl;
        break;
      }
    }
    if (beste.Zeile < 0) continue;  // not even an ellipsis fits over its sample
    if (beste.Nachbar >= 0) {
      const TLabelWunsch& nw = labels[size_t(beste.Nachbar)];
      TLabelPlatz& n = plaetze[size_t(beste.Nachbar)];
      n.Box.Left = beste.NachbarLinks;
      n.Box.Right = beste.NachbarRechts;
      n.Gekuerzt = Breite(n.Box) < nw.Rechts - nw.Links;
    }
    setze(beste.Zeile, beste.Links, beste.Rechts, true);
  }
  return plaetze;
}
