/*
 * Builds the 16-byte records of CONFIG.ZYV and writes them. KonfigurationsSaetze emits one
 * parameter record per included setting, then optional switch-on and switch-off records, then a
 * clock record. SchreibeKonfiguration writes the old file's $A0 records first and the new records
 * after them, through SchreibeDateiSicher. Times are seconds since 1980, as DatumZuSekunden gives
 * them.
 */
#include "configzyv.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "sicherdatei.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace {

const TDateTime Epoche1980 = EncodeDate(1980, 1, 1);

// One record of CONFIG.ZYV.
struct TBefehl {
  uint16_t Parameter = 0;
  uint16_t Wert = 0;
  uint16_t Maske1 = 0;
  uint16_t Maske2 = 0;
  uint8_t Typ = 0;
  uint32_t Zeit = 0;

  void AnhaengenAn(std::string& out) const
  {
    // Zero-initialised, so bytes 8..10 stay 0; every multi-byte field is stored low byte first.
    char b[KonfigSatzLaenge] = {};
    auto setze16 = [&](int at, uint16_t v) {
      b[at] = static_cast<char>(v & 0xFF);
      b[at + 1] = static_cast<char>(v >> 8);
    };
    setze16(0, Parameter);
    setze16(2, Wert);
    setze16(4, Maske1);
    setze16(6, Maske2);
    b[11] = static_cast<char>(Typ);
    for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<char>((Zeit >> (8 * i)) & 0xFF);
    out.append(b, sizeof b);
  }
};

}  // namespace

uint32_t DatumZuSekunden(TDateTime t)
{
  if (!(t > Epoche1980)) return 0;  // also NaN
  // 1980-01-02 12:00 lies 1.5 days after the epoch, which gives 129600; the cast reduces the
  // 64-bit result modulo 2³².
  return static_cast<uint32_t>(NaechsteGanzzahl64((t - Epoche1980) * 86400.0));
}

TDateTime SekundenZuDatum(uint32_t sekunden)
{
  return Epoche1980 + sekunden / 86400.0;
}

TConfigZYV::TConfigZYV() : Zeit(Jetzt()) {}

size_t KopiereA0Saetze(std::istream& alt, std::ostream& neu)
{
  size_t n = 0;
  char block[KonfigSatzLaenge];
  // A short last block fails the read and ends the loop just as the end of the stream does; only a
  // bad stream counts as an error.
  while (alt.read(block, sizeof block)) {
    if (static_cast<uint8_t>(block[11]) != kst_Geraet) continue;
    neu.write(block, sizeof block);
    ++n;
  }
  if (alt.bad()) throw std::runtime_error(Sprachtext(wAlteKonfigUnlesbar));
  return n;
}

std::string A0Saetze(std::string_view alt)
{
  std::string r;
  for (size_t i = 0; i + KonfigSatzLaenge <= alt.size(); i += KonfigSatzLaenge)
    if (static_cast<uint8_t>(alt[i + 11]) == kst_Geraet) r.append(alt.substr(i, KonfigSatzLaenge));
  return r;
}

std::string KonfigurationsSaetze(const TConfigZYV& c, bool experten)
{
  std::string out;
  for (int i = 0; i < EinstAnzahl; ++i) {
    const auto e = static_cast<TEinstellung>(i);
    const TEinstEig& eig = Einstelltabelle[i];
    if (SeiteVon(e) == esIntern && !experten) continue;
    // Skips rows whose mask is 0, such as eNix, and values marked negative; the value is cut to 16
    // bits.
    if (eig.Maske == 0 || c.Einstellwerte[i] < 0) continue;
    TBefehl b;
    b.Parameter = eig.Parameter;
    b.Wert = static_cast<uint16_t>(c.Einstellwerte[i]);
    b.Maske1 = b.Maske2 = eig.Maske;
    b.Typ = kst_Parameter;
    b.Zeit = 0xFFFFFFFFu;
    b.AnhaengenAn(out);
  }
  if (c.Einschaltzeit != 0) {
    TBefehl ein;
    ein.Typ = kst_Einschalt;
    ein.Zeit = c.Einschaltzeit;
    ein.AnhaengenAn(out);
    // Switch-off records follow only a switch-on record. With them come two parameter records for
    // $0013 and $0016 at the switch-off time, each with value 0.
    if (c.Ausschaltzeit != 0) {
      TBefehl aus;
      aus.Typ = kst_Ausschalt;
      aus.Zeit = c.Ausschaltzeit;
      aus.AnhaengenAn(out);
      for (const auto& [param, maske2] : {std::pair<uint16_t, uint16_t>{0x0013, 2}, {0x0016, 1}}) {
        TBefehl p;
        p.Parameter = param;
        p.Maske2 = maske2;
        p.Typ = kst_Parameter;
        p.Zeit = c.Ausschaltzeit;
        p.AnhaengenAn(out);
      }
    }
  }
  TBefehl uhr;
  const uint32_t s = DatumZuSekunden(c.Zeit);
  // The 32-bit seconds are split over two fields: 0x00012345 gives Parameter 0x2345 and Wert
  // 0x0001.
  uhr.Parameter = static_cast<uint16_t>(s & 0xFFFF);
  uhr.Wert = static_cast<uint16_t>(s >> 16);
  uhr.Typ = kst_Uhr;
  uhr.Zeit = 0xFFFFFFFEu;
  uhr.AnhaengenAn(out);
  return out;
}

void SchreibeKonfiguration(const TConfigZYV& c, const std::string& pfad)
{
  SchreibeKonfiguration(c, pfad, Expertenmodus);
}

void SchreibeKonfiguration(const TConfigZYV& c, const std::string& pfad, bool experten)
{
  const std::string saetze = KonfigurationsSaetze(c, experten);
  std::error_code ec;
  const auto status = fs::status(pfad, ec);
  // A path whose status cannot be read counts as having no old file, so nothing is carried over.
  const bool altVorhanden = !ec && fs::exists(status);
  if (altVorhanden && fs::is_directory(status))
    throw std::runtime_error(SprachtextMit(wIstVerzeichnis, {pfad}));
  std::ifstream alt;
  // The old file is opened before the temporary one is created, so an unreadable old file stops
  // the write before anything is touched.
  if (altVorhanden) {
    alt.open(pfad, std::ios::binary);
    if (!alt) {
      const int grund = errno;
      throw std::runtime_error(SprachtextMit(wAlteDateiUnlesbar, {pfad, std::strerror(grund)}));
    }
  }
  SchreibeDateiSicher(pfad, [&](std::ostream& aus) {
    if (altVorhanden) KopiereA0Saetze(alt, aus);
    aus.write(saetze.data(), static_cast<std::streamsize>(saetze.size()));
  });
}
