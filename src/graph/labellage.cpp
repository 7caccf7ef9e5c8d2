#include "labellage.h"

#include <algorithm>

namespace {

bool Ueberlappt(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

int Breite(const TRect& r) { return r.Right - r.Left; }

// Whether a box from l to r (right outside) stands over the whole "V" at column x, which only
// the plot's edges cut: off its centre, a box still shows which sample it belongs to.
bool UeberV(int l, int r, int x, const TLabelRahmen& rahmen)
{
  return l <= std::max(rahmen.Links, x - 4) && std::min(rahmen.Rechts, x + 5) <= r;
}

// A label's box in one row as the obstacles there leave it: empty (Links ≥ Rechts) where its
// sample's column or its "V" is covered or not even its narrowest box fits.
struct TZeilenBox {
  int Links = 0, Rechts = 0;
  bool Schmaler = false;  // narrower than the label stands alone
};

TZeilenBox BoxInZeile(const TLabelWunsch& w, const TLabelRahmen& rahmen, int oben, int mindest)
{
  // The free stretch [a, b) of the row around the sample's column.
  int a = rahmen.Links, b = rahmen.Rechts;
  for (const TRect& h : rahmen.Hindernisse) {
    if (!Ueberlappt(oben, oben + w.Hoehe + LabelSpitze, h.Top - LabelRand, h.Bottom + LabelRand))
      continue;
    const int l = h.Left - LabelRand, r = h.Right + LabelRand;
    if (r <= w.X) a = std::max(a, r);
    else if (l > w.X) b = std::min(b, l);
    else return {};
  }
  // The "V" is drawn at the sample, cut only by the plot's edges.
  if (std::max(rahmen.Links, w.X - 4) < a || std::min(rahmen.Rechts, w.X + 5) > b) return {};
  TZeilenBox z{w.Links, w.Rechts, false};
  if (z.Rechts - z.Links <= b - a) {
    // Moved aside, whole.
    if (z.Links < a) z.Rechts += a - z.Links, z.Links = a;
    if (z.Rechts > b) z.Links -= z.Rechts - b, z.Rechts = b;
  } else {
    z = {a, b, true};
  }
  if (z.Rechts - z.Links < mindest) return {};
  return z;
}

// The marker over the sample, in the strip above the first row; none where it would cover an
// obstacle.
TRect Marke(const TLabelWunsch& w, const TLabelRahmen& rahmen)
{
  const int halb = LabelMarkeBreite / 2;
  const TRect m{std::max(rahmen.Links, w.X - halb), rahmen.Oben,
                std::min(rahmen.Rechts, w.X + halb + 1), rahmen.Oben + LabelMarkeHoehe};
  if (m.Right <= m.Left) return LeeresRechteck;
  for (const TRect& h : rahmen.Hindernisse)
    if (Ueberlappt(m.Left, m.Right, h.Left, h.Right) &&
        Ueberlappt(m.Top, m.Bottom, h.Top, h.Bottom))
      return LeeresRechteck;
  return m;
}

}  // namespace

int LabelZeilenabstand(const std::vector<TLabelWunsch>& labels)
{
  int hoehe = 0;
  for (const TLabelWunsch& w : labels) hoehe = std::max(hoehe, w.Hoehe);
  return hoehe + LabelSpitze + LabelAbstand;
}

int LabelZeilenOben(const TLabelRahmen& rahmen, int abstand, int zeile)
{
  return rahmen.Oben + LabelMarkenStreifen + zeile * abstand;
}

std::vector<TLabelPlatz> PlatziereLabels(const std::vector<TLabelWunsch>& labels,
                                         const TLabelRahmen& rahmen)
{
  std::vector<TLabelPlatz> plaetze(labels.size());
  // Every row is as high as the highest label, so that rows never reach into each other; boxes
  // of one row are kept apart, and each contains its sample's column. So in a row only its
  // rightmost label can be in the way of the next one.
  const int abstand = LabelZeilenabstand(labels);
  int letzter[LabelZeilen];  // per row: the index of its rightmost label, −1 for none
  std::fill(std::begin(letzter), std::end(letzter), -1);
  // A label is narrowed to a few characters at most; one shorter than that not at all.
  const auto mindest = [&](const TLabelWunsch& w) {
    return std::min(rahmen.Mindestbreite, w.Rechts - w.Links);
  };

  for (size_t i = 0; i < labels.size(); ++i) {
    const TLabelWunsch& w = labels[i];
    TLabelPlatz& p = plaetze[i];
    const int mw = mindest(w);
    TZeilenBox inZeile[LabelZeilen];
    for (int z = 0; z < LabelZeilen; ++z)
      inZeile[z] = BoxInZeile(w, rahmen, LabelZeilenOben(rahmen, abstand, z), mw);
    const auto setze = [&](int zeile, int l, int r, bool gekuerzt) {
      const int t = LabelZeilenOben(rahmen, abstand, zeile);
      p.Box = TRect{l, t, r, t + w.Hoehe};
      p.Zeile = zeile;
      p.Gekuerzt = gekuerzt;
      letzter[zeile] = int(i);
    };

    // A row where it stands clear of the labels placed before it: the widest, the upper one of
    // equal ones.
    int frei = -1;
    for (int z = 0; z < LabelZeilen; ++z) {
      const TZeilenBox& b = inZeile[z];
      if (b.Rechts <= b.Links) continue;
      const int k = letzter[z];
      if (k >= 0 && plaetze[size_t(k)].Box.Right > b.Links) continue;
      if (frei < 0 || b.Rechts - b.Links > inZeile[frei].Rechts - inZeile[frei].Links) frei = z;
    }
    if (frei >= 0) {
      setze(frei, inZeile[frei].Links, inZeile[frei].Rechts, inZeile[frei].Schmaler);
      continue;
    }

    // No row has room for it: it shares a row with that row's last label, taking what is free
    // right of it, or else half the distance between their samples (the other label narrows to
    // its half, but not below a few characters). Both stay centred over their samples unless
    // that leaves less than their few characters. The row giving it most room wins.
    struct TWahl {
      int Zeile = -1, Links = 0, Rechts = 0;
      int Nachbar = -1, NachbarLinks = 0, NachbarRechts = 0;  // the row's last label, narrowed
    } beste;
    // Beside a row's last label as that stands, or else with that label narrowed: the first can
    // fail where the second fits, as near the plot's right edge, where a label cannot widen to
    // the right of its sample.
    for (int z = 0; z < LabelZeilen; ++z) {
      const TZeilenBox& eigen = inZeile[z];
      const int k = letzter[z];
      if (eigen.Rechts <= eigen.Links || k < 0) continue;
      const TRect& nb = plaetze[size_t(k)].Box;
      const int xk = labels[size_t(k)].X, mk = mindest(labels[size_t(k)]);
      for (const bool schmaler : {false, true}) {
        TWahl wahl;
        wahl.Zeile = z;
        int a = nb.Right;
        if (schmaler) {
          // Half the distance, more where the other label would keep less than its few
          // characters, less where the plot's right edge leaves this label no room.
          a = std::min(
              {nb.Right, std::max(xk + (w.X - xk + 1) / 2, nb.Left + mk), eigen.Rechts - mw});
          wahl.Nachbar = k;
          wahl.NachbarRechts = a;
          wahl.NachbarLinks = std::max(nb.Left, std::min(2 * xk - a, a - mk));
          if (wahl.NachbarRechts - wahl.NachbarLinks < mk ||
              !UeberV(wahl.NachbarLinks, wahl.NachbarRechts, xk, rahmen))
            continue;
        }
        wahl.Links = std::max(eigen.Links, a);
        wahl.Rechts = a > eigen.Links ? std::min(eigen.Rechts, 2 * w.X - wahl.Links) : eigen.Rechts;
        if (wahl.Rechts - wahl.Links < mw) wahl.Rechts = std::min(eigen.Rechts, wahl.Links + mw);
        if (wahl.Rechts - wahl.Links < mw || !UeberV(wahl.Links, wahl.Rechts, w.X, rahmen))
          continue;
        if (beste.Zeile < 0 || wahl.Rechts - wahl.Links > beste.Rechts - beste.Links) beste = wahl;
        break;
      }
    }
    if (beste.Zeile < 0) {  // not even a few characters fit over its sample
      p.Box = Marke(w, rahmen);
      continue;
    }
    if (beste.Nachbar >= 0) {
      const TLabelWunsch& nw = labels[size_t(beste.Nachbar)];
      TLabelPlatz& n = plaetze[size_t(beste.Nachbar)];
      n.Box.Left = beste.NachbarLinks;
      n.Box.Right = beste.NachbarRechts;
      n.Gekuerzt = Breite(n.Box) < nw.Rechts - nw.Links;
    }
    setze(beste.Zeile, beste.Links, beste.Rechts, beste.Rechts - beste.Links < w.Rechts - w.Links);
  }
  return plaetze;
}
