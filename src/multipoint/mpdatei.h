#pragma once
// The multi-point file (*.4PM, *.6PM, *.9PM ...): a header line with unit codes and channel
// names, then one line per measurement point, fields separated by ";".

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mpdataset.h"

// Files larger than this are refused before anything is read.
constexpr size_t MPMaxDateigroesse = 1 << 20;
// Headers naming more channels than this are refused.
constexpr int MPMaxKanaele = 1000;

// Why reading stopped, for callers that word the reason their own way.
enum class TMPFehler {
  Keiner,
  Oeffnen,
  Lesen,
  ZuGross,
  Kopf,
  ZuVieleKanaele,
  KeinPunkt,
  ZuVielePunkte,
  ZuWenigFelder
};

// What the reader found. On an error the data sets of the header stay with the values read so
// far and Punktzahl 0, so that they draw no point map.
struct TMPLesergebnis {
  std::vector<std::unique_ptr<TMPDataSet>> Datensaetze;
  // Empty after a complete read, else the message ("Bad Header ...", "not enought points",
  // "to many points", or a short point line with the line itself after a line break).
  std::string Fehler;
  // 1-based line of the error; 0 when there is none or it concerns the whole file.
  int FehlerZeile = 0;
  TMPFehler Art = TMPFehler::Keiner;
  std::string Zeile;  // the line of the error as it was read, when there is one

  bool Ok() const { return Fehler.empty(); }
};

// Whether the name's extension has "PM" as its 3rd and 4th characters (".4PM", ".9pm").
bool IstMPDateiname(std::string_view dateiname);

// Points of a file: 4 for ".4PM", 6 for ".6PM" (any case), else the number of point lines.
int MPPunktzahl(std::string_view dateiname, int punktzeilen);

// A value field: "," read as ".", a plain decimal number with optional exponent; anything
// else (also an empty field or a number beyond the double range) gives 0.
double MPZahl(std::string_view feld);

// Moves the data sets with the first one's unit code to the front.
void NachEinheitGruppieren(std::vector<std::unique_ptr<TMPDataSet>>& datensaetze);

// Reads the contents of a multi-point file; `dateiname` chooses the point count.
TMPLesergebnis LeseMPDaten(std::string_view daten, std::string_view dateiname);
TMPLesergebnis LeseMPDaten(std::istream& in, std::string_view dateiname);
// Opens and reads a file; a file that cannot be opened gives an error naming it.
TMPLesergebnis LeseMPDatei(const std::string& pfad);
