#pragma once
// The min/max summary of a channel: a pyramid of block extremes of the samples' magnitudes,
// with per block whether it holds faulty samples. A painter asks it for the extremes of a run
// of samples at a cost that follows the number of runs, not of samples.

#include <cstddef>
#include <cstdint>
#include <vector>

// The smallest and largest magnitude of `anzahl` samples, merged into `kleinster` and
// `groesster`.
void BetragsExtreme(const float* v, int64_t anzahl, float& kleinster, float& groesster);

class TZusammenfassung {
 public:
  // Samples per block of the first level, and blocks per block of every level above.
  static constexpr int64_t Block = 64;
  static constexpr int64_t Faecher = 8;

  // What Bereich finds over a run of samples.
  struct TBereich {
    float Kleinster = 0, Groesster = 0;  // extremes of the unmarked samples' magnitudes
    int64_t Erste = -1, Letzte = -1;     // first and last unmarked sample
    bool VorherMarkiert = false;         // the sample before Erste is marked
  };

  // Builds the pyramid from `anzahl` samples and their markers in one pass.
  void Baue(const float* werte, const uint8_t* marken, int64_t anzahl);

  // Over the samples von..bis-1 (given again: the summary keeps no pointer to them): the
  // extremes of the unmarked samples' magnitudes, the first and last unmarked sample, and
  // whether the one before the first is marked (the markers read only where a block has any).
  // False when every sample of the run is marked (or the run is empty).
  bool Bereich(const float* werte, const uint8_t* marken, int64_t von, int64_t bis,
               TBereich& b) const;

  int64_t Anzahl() const { return anzahl_; }
  bool operator==(const TZusammenfassung& o) const;

 private:
  // One level: per block the extremes of its unmarked magnitudes (+inf, -inf when it holds
  // none) and whether it holds a marked sample.
  struct TStufe {
    int64_t Groesse = 0;  // samples per block
    std::vector<float> Min, Max;
    std::vector<uint8_t> Markiert;
  };

  bool Leer(size_t stufe, int64_t block) const
  {
    return !(stufen_[stufe].Min[static_cast<size_t>(block)] <=
             stufen_[stufe].Max[static_cast<size_t>(block)]);
  }
  int64_t ErsteUnmarkierte(const uint8_t* marken, int64_t von, int64_t bis) const;
  int64_t LetzteUnmarkierte(const uint8_t* marken, int64_t von, int64_t bis) const;

  std::vector<TStufe> stufen_;
  int64_t anzahl_ = 0;
};
