#pragma once
// The assessment of a channel against the guide values of its unit, in the profession's four
// steps (no, slight, severe, extreme anomaly): which share of the time its magnitude spent in
// each band, and the band that 95 % of the time stays below. One function for the report,
// zyvtool and the survey alike.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messung.h"

// Hours of the day to assess, to the millisecond: start included, end excluded; a start after
// the end reaches across midnight (22:00-06:00).
struct TStunden {
  int32_t Von = 0, Bis = 0;  // milliseconds after midnight, 0 .. 86,399,999, Von != Bis
  bool operator==(const TStunden& o) const { return Von == o.Von && Bis == o.Bis; }
  // Whether a time of day (milliseconds after midnight) lies in the hours.
  bool Enthaelt(int32_t msek) const
  {
    return Von < Bis ? msek >= Von && msek < Bis : msek >= Von || msek < Bis;
  }
};

// "hh:mm-hh:mm" (hours 0..23, minutes 0..59, start ≠ end); nothing when the text is not that.
std::optional<TStunden> LiesStunden(std::string_view text);
// The same back: "22:00-06:00".
std::string StundenText(const TStunden& s);

struct TBewertung {
  int32_t Kanal = -1;
  char EinheitCode = '_';
  bool MitSchwellen = false;          // the unit has guide values; else no bands, shares or grade
  std::array<double, 3> Schwellen{};  // T1 < T2 < T3 of the unit
  int64_t Zeilen = 0;                 // rows of the range within the hours (all rows without hours)
  int64_t Markiert = 0;               // of those, rows the meter flagged (in any channel): left out
  int64_t N = 0;                    // samples assessed: Zeilen − Markiert (a NaN, which no reader
                                    // stores, has no magnitude and is left out as well)
  std::array<int64_t, 4> Anzahl{};  // samples per band (by |v|)
  std::array<double, 4> Anteil{};   // per band in % of N (shares of the time)
  double Intervall = 0;             // the median time between neighbouring rows of the range, days
  std::array<double, 4> Dauer{};    // time per band: samples × Intervall, days
  int Note = -1;                    // the band of the 95 % value (the grade); −1: none
  int HoechstesBand = -1;           // the highest band any sample reached; −1: none
  // Of |v| over the assessed samples (0 when N = 0): smallest, largest, mean, and the exact
  // 95th percentile by nearest rank (the ⌈0.95·N⌉-th smallest).
  double Min = 0, Max = 0, Mittel = 0, P95 = 0;

  // Bands, shares and grade are there: the unit has guide values and a sample was assessed.
  bool MitAnteilen() const { return MitSchwellen && N > 0; }
};

// Channel `kanal` of `m` over the rows von..bis (both included), within `stunden` when given.
// Rows outside the samples are not counted.
TBewertung Bewerte(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                   const std::optional<TStunden>& stunden = std::nullopt);

// The same for every channel of `kanaele`, in their order: which rows are assessed is decided
// once for all of them, and the channels run side by side.
std::vector<TBewertung> BewerteKanaele(const TMessung& m, const std::vector<int32_t>& kanaele,
                                       int32_t von, int32_t bis,
                                       const std::optional<TStunden>& stunden = std::nullopt);

// The band of |v| against the thresholds t: 0 below T1, 1 from T1, 2 from T2, 3 from T3.
int Band(double betrag, const std::array<double, 3>& t);
