#pragma once
// The threshold colour scale of the multi-point maps: greens below T1, yellow to orange up to
// T2, orange to red and pink up to T3, violet above, blended on a logarithmic scale.

#include "typen.h"

// The colour of every value when the scale is undefined (all thresholds 0, or not numbers).
constexpr TColor MPFarbeOhneSkala = 0xC0C0C0;

// The scale of one set of thresholds T1 < T2 < T3; its bounds are computed once, so painting
// can ask it for every pixel.
class TMPFarbskala {
 public:
  TMPFarbskala(double t1, double t2, double t3);

  // The colour of |x|.
  TColor Farbe(double x) const;

  // E = T3·T3/T2, the value from which on the top colour holds.
  double Oben() const { return e_; }

 private:
  struct TStufe {
    double lo, hi;
    TColor c1, c2;
    double lnSpanne;  // ln(hi/lo), or 0 when the blend stays at c1
  };
  TStufe stufen_[7];
  double a_, e_;
  bool definiert_;
};
