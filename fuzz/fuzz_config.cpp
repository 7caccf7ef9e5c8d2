// CONFIG.ZYV: the previous file's $A0 records pass through unchanged whatever else it holds,
// and the new records are whole 16-byte records for any configuration.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "configzyv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The first bytes make the configuration, the rest is the previous file.
  constexpr size_t kopf = EinstAnzahl * 4 + 4 + 4 + 8 + 1;
  if (size < kopf) return 0;
  TConfigZYV c;
  std::memcpy(c.Einstellwerte.data(), data, EinstAnzahl * 4);
  std::memcpy(&c.Einschaltzeit, data + EinstAnzahl * 4, 4);
  std::memcpy(&c.Ausschaltzeit, data + EinstAnzahl * 4 + 4, 4);
  std::memcpy(&c.Zeit, data + EinstAnzahl * 4 + 8, 8);
  const bool experten = data[kopf - 1] & 1;
  const std::string alt(reinterpret_cast<const char*>(data + kopf), size - kopf);

  std::istringstream ein(alt);
  std::ostringstream aus;
  const size_t n = KopiereA0Saetze(ein, aus);
  const std::string a0 = aus.str();
  if (a0 != A0Saetze(alt) || a0.size() != n * KonfigSatzLaenge) std::abort();
  for (size_t i = 0; i < a0.size(); i += KonfigSatzLaenge)
    if (static_cast<uint8_t>(a0[i + 11]) != kst_Geraet) std::abort();

  const std::string neu = KonfigurationsSaetze(c, experten);
  if (neu.size() % KonfigSatzLaenge != 0 || neu.size() < KonfigSatzLaenge) std::abort();
  for (size_t i = 0; i < neu.size(); i += KonfigSatzLaenge) {
    const auto typ = static_cast<uint8_t>(neu[i + 11]);
    if (typ == kst_Geraet || neu[i + 8] || neu[i + 9] || neu[i + 10]) std::abort();
  }
  if (static_cast<uint8_t>(neu[neu.size() - 5]) != kst_Uhr) std::abort();
  return 0;
}
