#pragma once
// A survey: several places measured for one client, each a long-term log or a multi-point
// file, reported together. The file (*.zyvsurvey) is a small UTF-8 INI file that people may
// also write by hand:
//   [survey]  format=1, language=de|en|fr|es, client, site, date, purpose, findings,
//             order=rank|survey (the summary ranked worst first, the default, or in the
//             order of the places)
//   [place]   one per place, in order: name, file, hours=22:00-06:00, before=LOG,
//             align=day|start|SECONDS
// Paths are relative to the survey file's folder, so that the folder can be moved or mailed;
// absolute paths are taken as given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "berichtangaben.h"
#include "bewertung.h"
#include "vergleich.h"

struct TMessort {
  std::string Name;     // empty: the first line of the log's title, else the file's name
  std::string Datei;    // absolute, or as given when the survey has no folder
  std::optional<TStunden> Stunden;
  std::string Vorher;   // the "before" log of a comparison; empty: none
  TAusrichtung Abgleich;  // how the "before" log is laid over the place's log
  int Zeile = 0;        // of its section in the file, for messages; 0 when not read from one
};

constexpr size_t MaxMessorte = 500;

struct TUmfrage {
  int Format = 1;
  std::string Sprache;      // "de", "en", "fr", "es"; empty: the caller's choice
  TBerichtAngaben Angaben;  // the client's fields (Kunde, Ort, Datum, Zweck, Befund) only
  bool Rangfolge = true;    // the summary worst first; false: in the places' order
  std::vector<TMessort> Messorte;
};

struct TUmfrageLesen {
  TUmfrage Umfrage;
  std::vector<std::string> Meldungen;  // broken lines, unknown keys, places left out
  bool Gelesen = false;                // false: the file could not be read at all
};

// Reads a survey file; relative paths become absolute from its folder.
TUmfrageLesen LiesUmfrage(const std::string& pfad);
// The same from the file's text; relative paths start from `ordner` (kept relative when empty).
TUmfrageLesen LiesUmfrage(std::string_view text, const std::string& ordner);

// The file's text for a survey stored in `ordner`: paths inside that folder relative to it.
std::string UmfrageText(const TUmfrage& u, const std::string& ordner);
// Writes the survey file through a temporary file; throws std::runtime_error with a readable
// message when it cannot, and the old file stays as it was.
void SchreibeUmfrage(const TUmfrage& u, const std::string& pfad);

// The name a place is shown with: its own, else the first line of `titel` (the log's title,
// comma text), else the file's name.
std::string MessortName(const TMessort& o, const std::string& titel);
