#pragma once
// A channel of the open measurement: name, unit, colour and one sample per time stamp, with
// its statistics and edge criterion.

#include <cstdint>
#include <string>
#include <vector>

#include "typen.h"
#include "zusammenfassung.h"

// The edge criterion; the ordinals are stored in files and used as radio-button indices.
enum TFlankenSchwellenArt : int32_t {
  fs_absAnst = 0,   // Cur − Prev > Schwelle
  fs_relAnst = 1,   // Cur > Prev × Schwelle
  fs_steigung = 2,  // (Cur − Prev) / seconds > Schwelle
  fs_schwelle = 3,  // Prev < Schwelle < Cur
};

// What the next statistics computation covers.
struct TKanalStatParams {
  int32_t Von = 0;         // first sample index
  int32_t Bis = 0;         // last sample index, inclusive
  int32_t Breite = 0;      // pixel columns of the edge marks
  double Schwelle = 0;     // edge threshold; negative means automatic
  TFlankenSchwellenArt Art = fs_absAnst;

  bool operator==(const TKanalStatParams& o) const
  {
    return Art == o.Art && Schwelle == o.Schwelle && Breite == o.Breite && Von == o.Von &&
           Bis == o.Bis;
  }
  bool operator!=(const TKanalStatParams& o) const { return !(*this == o); }
};

// The statistics last computed.
struct TKanalstats {
  std::vector<int32_t> Histo;
  std::vector<bool> Flanken;  // one per pixel column: an edge fell into it
  double Min = 0, Max = 0, Mittel = 0, StdAbw = 0, P95 = 0, Klassenbreite = 0;
  double FlankenRate = 0;     // edges per hour
  double SpitzenMittel = 0;   // mean level reached after the edges; −1 when none
  TKanalStatParams Params;    // the parameters these statistics were computed with
};

// The edge test for one pair of consecutive samples; `intervall` is the sample spacing in days.
bool IsEdge(const TKanalStatParams& p, double prev, double cur, double intervall);

// The statistics of werte[params.Von..params.Bis] with the edge criterion of `params` into
// `stats`, `zeitschritt` being the mean sample spacing in days; true when complete. An automatic
// threshold (Schwelle < 0) is decided here and written into `params`. What a computation that
// stops early (an empty or flat range) does not reach keeps its value.
bool BerechneKanalstats(const std::vector<float>& werte, TKanalStatParams& params,
                        double zeitschritt, TKanalstats& stats);

// max(|Min|, |Max|) of the statistics of werte[von..bis] (a valid range), without the rest of
// them: what a picture's scale needs.
double GroessterBetrag(const std::vector<float>& werte, int32_t von, int32_t bis);

class TKanal {
 public:
  TKanal(const std::string& name, char code);
  TKanal(const TKanal&) = delete;
  TKanal& operator=(const TKanal&) = delete;

  std::string Einheit;
  char EinheitCode = '_';
  bool StatsGueltig = false;
  TColor Farbe = 0;
  std::vector<float> Werte;
  std::vector<TKanal*> Unterkanaele;  // a sum channel's sources; not owned
  std::vector<uint8_t> Marken;        // 1 = the device flagged this row as faulty
  std::string Name;
  TKanalstats Stats;
  TKanalStatParams StatParams;
  double Zeitschritt = 0;             // mean sample spacing in days over the statistics range

  // Sets the length of Werte and Marken; kept samples stay, new ones are 0.
  void SetAnzahl(int32_t n);
  // Every change of Werte or Marken in place ends with this call: the min/max summary is then
  // built again before its next use.
  void WerteGeaendert() { ++stand_; }
  // How often Werte or Marken were changed in place.
  uint64_t WerteStand() const { return stand_; }
  // The min/max summary of Werte and Marken as they are now (built again when they changed).
  const TZusammenfassung& Zusammenfassung() const;
  int32_t Anzahl() const { return static_cast<int32_t>(Werte.size()); }

  // The display name: "3D" shows as the word for "Total" in the current language.
  std::string GetName() const;
  void SetName(const std::string& s) { Name = s; }
  const std::string& GetEinheit() const { return Einheit; }
  void SetEinheit(const std::string& text);
  char GetEinheitCode() const { return EinheitCode; }
  void SetEinheitCode(char code);

  // Adds a source of a sum channel and takes over its statistics parameters and time step.
  void AddUnterkanal(TKanal* k);
  // Recomputes a sum channel as the vector magnitude of its sources.
  void Berechne3D();

  // Computes Stats for StatParams (BerechneKanalstats); an error names the channel.
  void BerechneStats();
  // BerechneStats, but only when StatParams differ from those of the last computation.
  void UpdateStats();

  // The edge criterion as one line of comma-delimited text, and back.
  std::string FlankenkritText() const;
  void SetFlankenkrit(const std::string& s);

 private:
  // What the summary was built from: the change counter and the arrays it saw.
  struct TGebaut {
    uint64_t Stand = 0;
    const float* Werte = nullptr;
    const uint8_t* Marken = nullptr;
    size_t WerteAnzahl = 0, MarkenAnzahl = 0;
    bool operator==(const TGebaut& o) const
    {
      return Stand == o.Stand && Werte == o.Werte && Marken == o.Marken &&
             WerteAnzahl == o.WerteAnzahl && MarkenAnzahl == o.MarkenAnzahl;
    }
  };
  uint64_t stand_ = 0;
  mutable TZusammenfassung zusammenfassung_;
  mutable TGebaut gebaut_;
  mutable bool hatZusammenfassung_ = false;
};
