#pragma once
// The value table: one row per marked moment (comment or audio recording) in the visible range,
// one column per shown channel, as delimited text for a spreadsheet.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "messung.h"

// Which moments give rows (the order of the window's list).
enum TZeitpunktArt { zp_kommentar, zp_audioanfang, zp_audiomitte, zp_audioende };
// Which value of a row's interval a cell holds (the order of the window's list).
enum TWertArt { wt_moment, wt_maximum, wt_mittel, wt_minimum };

struct TWerttabOptionen {
  TZeitpunktArt Zeitpunkt = zp_kommentar;
  TWertArt WertArt = wt_maximum;
  double Verzoegerung = -3.0;  // seconds from the moment to the interval's start
  double Dauer = 2.9;          // seconds; not used for the current value
  char Spaltentrenner = '\t';
  char Dezimaltrenner = ',';
  // The date and time of a sample for the first column; "dd.mm.yyyy hh:nn:ss" when not set.
  std::function<std::string(TDateTime)> DatumText;
};

struct TWerttabZeile {
  int32_t Erster = 0;       // first sample index of the interval
  int32_t Letzter = 0;      // last sample index of the interval
  std::string Bezeichnung;  // the comment's text or the recording's file name
};

struct TWerttabelle {
  std::vector<TWerttabZeile> Zeilen;
  std::vector<int32_t> Kanaele;                    // the shown channels, one per column
  std::vector<std::vector<double>> Tabellenwerte;  // per column, one cell per row
  std::vector<std::string> Textzeilen;             // header, then one line per row
  // The lines, each followed by a line feed.
  std::string Text() const;
};

TWerttabelle BerechneWerttabelle(const TMessung& m, const TWerttabOptionen& o);

// The sample between lo and hi whose time is nearest t (the lower one on equal distance);
// -1 for a range that is not inside Zeiten or is empty.
int32_t NaechsteProbe(const std::vector<TDateTime>& zeiten, TDateTime t, int32_t lo, int32_t hi);

// A cell's text: 5 decimals below 0.1 (all negative numbers), 4 below 1, 3 below 10, 2 below
// 100, else 1; no thousands separator; the decimal point becomes `trenner`.
std::string FormatZahl(char trenner, double x);

// The comments that give rows, and the recordings in the visible range.
int ZaehleKommentarZeilen(const TMessung& m);
int ZaehleAudioZeilen(const TMessung& m);
// Audio start when more recordings than comments lie in the visible range, else comments.
TZeitpunktArt StandardZeitpunkt(const TMessung& m);

// Whether a table of n rows can become a multi-point evaluation (4, 6 or 9 places).
inline bool IstMehrpunktZeilenzahl(size_t n)
{
  return n == 4 || n == 6 || n == 9;
}
