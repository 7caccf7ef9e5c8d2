#pragma once
// Reading a log for a zyvtool command as the viewer does, with the viewer's messages on
// standard error and a progress bar there when it is a terminal.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "logleser.h"
#include "sprache.h"

namespace zyvtool {

// Sets Sprache from --lang; false for a language that is not in the table.
inline bool SetzeSprache(const std::string& kennung)
{
  if (kennung == "de")
    Sprache = l_de;
  else if (kennung == "en")
    Sprache = l_en;
  else if (kennung == "fr")
    Sprache = l_fr;
  else if (kennung == "es")
    Sprache = l_es;
  else
    return false;
  return true;
}

// Prints a message of the reader; its CR LF line breaks become plain ones.
inline void Meldung(const std::string& text)
{
  std::string s;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) s += text[i];
  std::fprintf(stderr, "%s\n", s.c_str());
}

// Reads `datei` into `m`; false (after saying why) when the file was not read as a log.
inline bool LiesLog(TMessung& m, const std::string& datei, int32_t breite)
{
  TLadeOptionen o;
  o.Breite = breite;
  const bool terminal = ::isatty(2) == 1;
  if (terminal)
    o.Fortschritt = [&](double anteil) {
      const int voll = static_cast<int>(std::min(1.0, std::max(0.0, anteil)) * 30 + 0.5);
      std::fprintf(stderr, "\r%s [%-30s] %3d%%", Sprachtext(wlade).c_str(),
                   std::string(static_cast<size_t>(voll), '#').c_str(),
                   static_cast<int>(anteil * 100 + 0.5));
      std::fflush(stderr);
    };
  const TLadeErgebnis erg = LadeDatei(m, datei, o);
  if (terminal) std::fprintf(stderr, "\r%*s\r", 45, "");
  for (const auto& text : erg.Meldungen) Meldung(text);
  switch (erg.Art) {
    case TLadeArt::Gelesen:
      return true;
    case TLadeArt::Ungueltig:
      return false;
    case TLadeArt::Mehrpunkt:
      std::fprintf(stderr, "%s is a multi-point file, not a log\n", datei.c_str());
      return false;
    case TLadeArt::QLG:
      std::fprintf(stderr, "%s: QLG files are not read\n", datei.c_str());
      return false;
  }
  return false;
}

}  // namespace zyvtool
