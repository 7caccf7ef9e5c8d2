#pragma once
// One channel of a multi-point measurement: its values at the points, its assessment
// thresholds, the relative-value modes, the value texts and the threshold colour scale.

#include <cstdint>
#include <string>

#include "mpfarbskala.h"
#include "typen.h"

// The reference of relative values.
enum TMPDSRelMode { mpdsr_abs, mpdsr_avg, mpdsr_max, mpdsr_min };

// A data set holds at most this many points.
constexpr int MPMaxPunkte = 10;

class TMPDataSet {
 public:
  TMPDataSet();

  // Display name: channel name + " [" + unit text + "]".
  std::string Bezeichnung;
  // The channel's unit code; 0 until set.
  char EinheitCode = 0;
  // Number of points; 4, 6 and 9 select a map layout, any other number draws none.
  int32_t Punktzahl = 0;

  // The points that take part in evaluations: Punktzahl held to 0..MPMaxPunkte.
  int Punkte() const;

  // The value of point 0..9; 0 for any other index.
  double Wert(int index) const;
  void SetWert(int index, double value);

  // The value of a point minus the reference of the relative mode.
  double RelWert(int index) const;
  // The reference of the relative mode (0 for absolute values and for a set without points).
  double Referenz() const;
  void SetRelModus(TMPDSRelMode mode);
  TMPDSRelMode GetRelModus() const { return relModus_; }

  // Threshold T1, T2 or T3 (k = 1..3); 0 for any other k.
  double Schwelle(int k) const;
  // Sets T1, T2 or T3; any other k does nothing.
  void SetSchwelle(int k, double value);

  // Multiplies the values of the points and the thresholds (unit changes).
  void Skalieren(double factor);

  // The text of a value on a map: whole numbers above 1000, else up to three decimals.
  std::string FormatWert(double x, char decsep = '.') const;

  // The colour of a value on the scale of this set's thresholds.
  TColor WertFarbe(double x) const;
  TMPFarbskala Farbskala() const;

  // Changes with every change of values, mode, thresholds or scale, and differs between data
  // sets: a picture drawn at one state can be reused as long as this stays the same.
  uint64_t Stand() const { return stand_; }

 private:
  void Geaendert();

  double werte_[MPMaxPunkte] = {};
  double schwelle_[3] = {0, 1.0, 2.0};
  TMPDSRelMode relModus_ = mpdsr_abs;
  uint64_t stand_ = 0;
};
