#pragma once
// The places of a survey read and assessed on all cores, and the summary of them: one row per
// place and channel with the period assessed, maximum, the value 95 % of the time stayed below,
// grade, time at or above T1 and T2 and edges per hour, worst first or in the survey's order.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bewertung.h"
#include "messung.h"
#include "mpdataset.h"
#include "umfrage.h"
#include "vergleich.h"

// One place as read: a log (Messung) or a multi-point file (Datensaetze), or why neither.
struct TMessortDaten {
  TMessort Ort;
  std::string Name;                   // as shown: MessortName
  bool Gelesen = false;
  std::string Fehler;                 // when not read: the message, naming place and file
  std::vector<std::string> Hinweise;  // what the reader said of the file it read
  std::unique_ptr<TMessung> Messung;  // a log: the whole log is the visible range
  std::vector<std::unique_ptr<TMPDataSet>> Datensaetze;  // a multi-point file
  // A log's channels in index order: over the whole log, and within the hours (the same when
  // the place has none). A multi-point file's data sets: Bewertet only (see MehrpunktBewertung).
  std::vector<TBewertung> Ganz, Bewertet;
  std::vector<double> FlankenRate;    // a log's channels: edges per hour, statistics of 1000 columns
  // The "before" log a place names, read only, and the comparison with it over the whole log
  // within the place's hours; none when no "before" log is named or it gives none.
  std::unique_ptr<TMessung> Vorher;
  std::optional<TVergleich> Vergleich;
  std::string VorherFehler;  // why a named "before" log gives no comparison, naming place and file

  bool Mehrpunkt() const { return Gelesen && !Messung; }
};

// A multi-point data set graded by its largest |point value|: N is the number of points, Max
// that value, Note and HoechstesBand its band; no shares, no percentile.
TBewertung MehrpunktBewertung(const TMPDataSet& d);

// The edge-mark columns of the places' statistics, as `zyvtool stats` counts them by default.
// The survey report keeps them for the places' sections too: one figure per channel.
constexpr int32_t UmfrageStatistikSpalten = 1000;

struct TUmfrageOptionen {
  // Called from the worker threads when a file is done: files done (places and "before" logs),
  // files in all.
  std::function<void(size_t, size_t)> Fortschritt;
  bool MitVorher = true;  // false: the places alone, no "before" log read, no comparison
};

// Reads and assesses every place and its "before" log, on all cores; the order of the places is
// kept.
std::vector<TMessortDaten> LiesMessorte(const TUmfrage& u, const TUmfrageOptionen& o = {});

// A row of the summary.
struct TUebersichtZeile {
  size_t Ort = 0;        // index of the place
  int32_t Kanal = 0;     // its channel (log) or data set (multi-point file)
  std::string Kanalname, Einheit;
  const TBewertung* Bewertung = nullptr;  // into the place's Bewertet
  bool Mehrpunkt = false;
  double FlankenRate = 0;  // a log's only
  // Time at or above T1 and T2 in % of the time assessed; −1 where there are no shares.
  double AbT1 = -1, AbT2 = -1;
};

// The assessment of the "before" log's channel that is compared with the place's channel
// `kanal`, over the time both cover; none without a comparison or a partner.
const TBewertung* VorherBewertung(const TMessortDaten& d, int32_t kanal);

// The rows of every place read: worst first (grade, then time at or above T2 and T1, then the
// largest value against T1; ties in the survey's order), or in the survey's order.
std::vector<TUebersichtZeile> Uebersicht(const std::vector<TMessortDaten>& orte, bool rangfolge);

// The summary as TAB-separated text: a header line, then a line per row (zyvtool survey --tsv).
std::string UebersichtTSV(const std::vector<TMessortDaten>& orte, const std::vector<TUebersichtZeile>& zeilen);
