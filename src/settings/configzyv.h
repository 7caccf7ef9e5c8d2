#pragma once
// CONFIG.ZYV: the settings, timers and clock time for the device, as 16-byte records.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "datumzeit.h"
#include "einstellungen.h"

// Seconds since 1980-01-01 00:00:00 (local time), taken to 32 bits; 0 for any earlier time.
uint32_t DatumZuSekunden(TDateTime t);
// 1980-01-01 plus `sekunden`.
TDateTime SekundenZuDatum(uint32_t sekunden);

// The configuration to be written.
class TConfigZYV {
 public:
  // Zeit is the time of creation; every setting value is 0.
  TConfigZYV();
  // Store a time converted by DatumZuSekunden; 0 means "none".
  void SetEinschaltzeit(TDateTime t) { Einschaltzeit = DatumZuSekunden(t); }
  void SetAusschaltzeit(TDateTime t) { Ausschaltzeit = DatumZuSekunden(t); }

  TDateTime Zeit;
  // A negative value leaves its setting out of the file.
  std::array<int32_t, EinstAnzahl> Einstellwerte{};
  uint32_t Einschaltzeit = 0;
  uint32_t Ausschaltzeit = 0;
};

constexpr size_t KonfigSatzLaenge = 16;
// Byte 11 of a record: its type.
enum TKonfigSatzTyp : uint8_t {
  kst_Einschalt = 0x10,
  kst_Ausschalt = 0x20,
  kst_Parameter = 0x40,
  kst_Uhr = 0x90,
  kst_Geraet = 0xA0
};

// Copies every complete 16-byte record of type $A0 from `alt` to `neu`, in order; a shorter
// last block is dropped. Returns the number copied; throws std::runtime_error when `alt` fails
// to read (other than at its end).
size_t KopiereA0Saetze(std::istream& alt, std::ostream& neu);
// The same on bytes.
std::string A0Saetze(std::string_view alt);

// The setting, timer and clock records that follow the carried-over ones. The internal settings
// are included only when `experten` is on.
std::string KonfigurationsSaetze(const TConfigZYV& c, bool experten);

// Writes CONFIG.ZYV at `pfad` (internal settings with Expertenmodus), carrying over the $A0
// records of the file that was there. The old file is replaced only after a complete write;
// failures throw std::runtime_error.
void SchreibeKonfiguration(const TConfigZYV& c, const std::string& pfad);
void SchreibeKonfiguration(const TConfigZYV& c, const std::string& pfad, bool experten);
