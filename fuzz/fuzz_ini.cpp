// INI files written by hand, and the report details read from them: any bytes read without
// harm, every kept key a trimmed name, every value UTF-8, lines in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "berichtangaben.h"
#include "ini.h"
#include "utf8text.h"

namespace {
bool Getrimmt(std::string_view s)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  return !s.empty() && !blank(s.front()) && !blank(s.back());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TIniDatei d = LiesIni(text);
  if (!d.Gelesen) std::abort();
  int zeile = 0;
  for (const TIniAbschnitt& a : d.Abschnitte) {
    if (a.Zeile <= zeile || !IstUTF8(a.Name)) std::abort();
    zeile = a.Zeile;
    for (const TIniEintrag& e : a.Eintraege) {
      if (e.Zeile <= zeile || !Getrimmt(e.Schluessel) || !IstUTF8(e.Wert)) std::abort();
      if (e.Schluessel.find_first_of("=\n") != std::string::npos) std::abort();
      zeile = e.Zeile;
    }
  }
  if (d.Meldungen().size() > MaxIniMeldungen + 1) std::abort();

  const TAngabenLesen angaben = LiesBerichtAngaben(text, "/ordner");
  if (!IstUTF8(angaben.Angaben.Name) || !IstUTF8(angaben.Angaben.Befund)) std::abort();
  if (angaben.Meldungen.size() > MaxIniMeldungen + 1) std::abort();
  return 0;
}
