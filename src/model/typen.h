#pragma once
// Small value types shared by the model and everyone above it.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "datumzeit.h"

// A colour value $BBGGRR: red in the low byte, top byte 0.
using TColor = uint32_t;

constexpr TColor RGBFarbe(int r, int g, int b)
{
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RotAnteil(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GruenAnteil(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlauAnteil(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// A rectangle in pixels, bounds as stored (left, top, right, bottom).
struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect& o) const
  {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
};

constexpr TRect LeeresRechteck{-1, -1, -1, -1};

// A double stored as a sample: values beyond the float range are held at its ends, NaN as 0,
// so that no conversion leaves the float range.
inline float AlsSample(double x)
{
  if (std::isnan(x)) return 0.0f;
  return static_cast<float>(std::clamp(x, -static_cast<double>(FLT_MAX),
                                       static_cast<double>(FLT_MAX)));
}
