#pragma once
// Before and after: the proof that a remedy worked. A second log, the reference ("before"), is
// set beside the open one ("after"): shifted in time so that the two meet, its channels matched
// to the log's, and both assessed over the time they both cover. Times are compared at whole
// milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bewertung.h"
#include "messung.h"

// How the reference is shifted: by the whole number of days nearest to the distance of the two
// first samples (two nights a week apart: clock times coincide), so that the first samples
// coincide, or by seconds the user gives (positive: the reference later).
enum class TAusrichtungsArt { Tag, Start, Sekunden };
struct TAusrichtung {
  TAusrichtungsArt Art = TAusrichtungsArt::Tag;
  double Sekunden = 0;
  bool operator==(const TAusrichtung& o) const { return Art == o.Art && Sekunden == o.Sekunden; }
};

// "day", "start" or a number of seconds ("-3600", "90.5"); nothing for anything else.
std::optional<TAusrichtung> LiesAusrichtung(std::string_view text);
// The same back ("day", "start", "-3600").
std::string AusrichtungText(const TAusrichtung& a);

// A time at whole milliseconds.
int64_t MSek(TDateTime t);

// The shift in milliseconds added to the reference's times; 0 when either holds no sample.
int64_t VerschiebungMSek(const TMessung& vorher, const TMessung& nachher, const TAusrichtung& a);

// Channels of the reference and of the log that belong together.
struct TKanalPaar {
  int32_t Vorher = -1, Nachher = -1;
  bool operator==(const TKanalPaar& o) const { return Vorher == o.Vorher && Nachher == o.Nachher; }
};
struct TZuordnung {
  std::vector<TKanalPaar> Paare;               // in the order of the log's channels
  std::vector<int32_t> NurVorher, NurNachher;  // channels without a partner, in column order
};
// By stored name and unit code; the rest by column order among the channels of the same unit.
TZuordnung OrdneKanaeleZu(const TMessung& vorher, const TMessung& nachher);

// The time both cover after the shift, both ends included, within the log's rows von..bis, and
// the rows of either in it.
struct TUeberlappung {
  bool Leer = true;
  int64_t VonMSek = 0, BisMSek = 0;         // in the log's time
  int32_t VorherVon = 0, VorherBis = -1;    // rows of the reference
  int32_t NachherVon = 0, NachherBis = -1;  // rows of the log
};
TUeberlappung Ueberlappung(const TMessung& vorher, const TMessung& nachher, int64_t verschiebung,
                           int32_t nachherVon, int32_t nachherBis);

// The measures compared, as zyvtool compare names them.
enum TVergleichsmass { vm_max, vm_mean, vm_p95, vm_above_t1, vm_above_t2 };
constexpr TVergleichsmass Vergleichsmasse[] = {vm_max, vm_mean, vm_p95, vm_above_t1, vm_above_t2};
const char* MassName(TVergleichsmass m);  // "max", "mean", "p95", "above_t1", "above_t2"

// A measure of an assessment: maximum, average and 95 % value of |v|, and the share of the
// time at or above T1 or T2 in % (none without guide values or samples).
std::optional<double> Messwert(const TBewertung& b, TVergleichsmass m);
// The change from before to after: in % of |before| for the first three (none when before is
// 0), in percentage points for the shares; none when either is missing.
std::optional<double> Aenderung(std::optional<double> vorher, std::optional<double> nachher,
                                TVergleichsmass m);

// One matched channel, both sides assessed over the overlap (within the hours, when given).
struct TVergleichsZeile {
  TKanalPaar Paar;
  TBewertung Vorher, Nachher;
};
std::vector<TVergleichsZeile> Vergleiche(const TMessung& vorher, const TMessung& nachher,
                                         const TZuordnung& z, const TUeberlappung& u,
                                         const std::optional<TStunden>& stunden);

// Everything a comparison shows: the shift, the pairs, the time both cover within the log's
// rows von..bis, and per pair both assessments.
struct TVergleich {
  TAusrichtung Ausrichtung;
  int64_t Verschiebung = 0;  // milliseconds added to the reference's times
  TZuordnung Zuordnung;
  TUeberlappung Gemeinsam;
  std::vector<TVergleichsZeile> Zeilen;
};
TVergleich Vergleiche(const TMessung& vorher, const TMessung& nachher, const TAusrichtung& a,
                      int32_t nachherVon, int32_t nachherBis,
                      const std::optional<TStunden>& stunden);

// The table as zyvtool compare writes it: a header line, then per pair and measure a
// TAB-separated line of the log's channel name and unit, the measure, before, after and the
// change, numbers with 17 significant digits, empty where there is none.
std::string VergleichsTabelle(const TMessung& nachher, const TVergleich& v);
