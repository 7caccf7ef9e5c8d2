#pragma once
// The open measurement: channels on one time base, comments, title, and the visible range.
// The viewer window owns one; the log reader and writer, the commands and the headless tool
// work on it without a window.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kanal.h"
#include "kommentar.h"
#include "wave.h"

// The shown flags and the colour table have this many entries: no measurement holds more
// channels.
constexpr int MaxKanaele = 128;

class TMessung {
 public:
  // `seed` draws the colours of Farbtabelle beyond the nine fixed ones; 0 draws it at random.
  explicit TMessung(uint32_t seed = 0);
  TMessung(const TMessung&) = delete;
  TMessung& operator=(const TMessung&) = delete;

  std::vector<std::unique_ptr<TKanal>> Kanaele;  // file column order, then derived channels
  std::vector<TDateTime> Zeiten;                 // one time stamp per sample
  std::array<bool, MaxKanaele> Angezeigt{};       // channel i is drawn and covered by makestats
  int32_t AktKanal = -1;                          // current channel, -1 for none
  std::array<TColor, MaxKanaele> Farbtabelle{};   // default colour per channel index
  std::string Dateiname;
  bool Geaendert = false;
  int32_t Spitzenmodus = 0;                       // 1: the log holds peak values
  std::vector<TDispKommentar> Kommentare;
  std::string Titel;                              // comma text, one value per line
  int32_t ViewFrom = 0, ViewTo = -1;              // visible sample range, valid when From < To
  int32_t AuswahlVon = 0, AuswahlBis = -1;        // selected sample range, inclusive; see HatAuswahl
  std::vector<std::unique_ptr<TWaveFile>> Audiodateien;  // recordings, in the order of their rows

  int32_t KanalAnzahl() const { return static_cast<int32_t>(Kanaele.size()); }
  TKanal* Kanal(int32_t i) const
  {
    return i >= 0 && i < KanalAnzahl() ? Kanaele[static_cast<size_t>(i)].get() : nullptr;
  }
  int32_t KanalIndex(const TKanal* k) const;
  bool KannKanalAnhaengen() const { return KanalAnzahl() < MaxKanaele; }
  // A selection of at least one sample lies inside the samples.
  bool HatAuswahl() const
  {
    return AuswahlVon >= 0 && AuswahlVon <= AuswahlBis &&
           static_cast<size_t>(AuswahlBis) < Zeiten.size();
  }

  // Appends a channel (when there is room) and returns it, nullptr when full.
  TKanal* KanalAnhaengen(std::unique_ptr<TKanal> k);

  // Frees every channel and clears all shown flags.
  void ClearKanaele();
  // Frees channel i; the last channel moves into slot i. Flags stay with their index. No other
  // channel keeps a reference to the deleted one, and AktKanal stays inside the list.
  void DeleteKanal(int32_t i);

  // Sets the statistics range of the channels (all, or the shown ones) to the visible range and
  // updates their statistics, the channels on all cores; `width` is the number of edge-mark
  // columns.
  void makestats(bool all, int32_t width);
  // The first half of makestats: sets the statistics range and returns the channels whose
  // statistics are not those of it (none for an empty view).
  std::vector<TKanal*> StatistikFaellig(bool all, int32_t width);
  // The second half: the statistics of `faellig`, one channel per task on all cores.
  void StatistikRechnen(const std::vector<TKanal*>& faellig);

  void AddKommentar(const std::string& text, int32_t position);

  // Exchanges everything a read replaces (channels, times, flags, comments, recordings, title,
  // peak mode, visible range and selection, Geaendert) with `o`; the colour table and the file
  // name stay.
  void DatenTauschen(TMessung& o);

  // Fills Farbtabelle: random colours below white, then the nine fixed ones.
  void FuelleFarbtabelle(uint32_t seed);
};
