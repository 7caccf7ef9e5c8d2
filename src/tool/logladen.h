#pragma once
// Reading a log for a zyvtool command as the viewer does, with the viewer's messages on
// standard error and a progress bar there when it is a terminal.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "befehle.h"
#include "logleser.h"
#include "sprache.h"
#include "zeitmessung.h"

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

// The checks every log command makes first: the number of file arguments, no unknown flag,
// and --lang when given. Throws with a message for the user.
inline void PruefeAufruf(const TOptionen& opt, size_t dateien, const char* welche,
                         const std::vector<std::string>& flags = {})
{
  if (opt.Positionen().size() != dateien)
    throw std::runtime_error(std::string("expects ") + welche + "; see zyvtool --help");
  const auto unbekannt = opt.Unbekannt(flags);
  if (!unbekannt.empty()) throw std::runtime_error("unknown option " + unbekannt.front());
  if (opt.Hat("lang") && !SetzeSprache(opt.Wert("lang")))
    throw std::runtime_error("--lang: \"" + opt.Wert("lang") + "\" is not de, en, fr or es");
}

// Prints a message of the reader; its CR LF line breaks become plain ones.
inline void Meldung(const std::string& text)
{
  std::string s;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) s += text[i];
  std::fprintf(stderr, "%s\n", s.c_str());
}

// Reads `datei` into `m`; false (after saying why) when the file was not read as a log. The
// reader's messages go to standard error, and into `meldungen` when given.
inline bool LiesLog(TMessung& m, const std::string& datei, int32_t breite,
                    std::vector<std::string>* meldungen = nullptr)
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
  QElapsedTimer uhr;
  uhr.start();
  const TLadeErgebnis erg = LadeDatei(m, datei, o);
  qCDebug(zyvTiming, "read: %.1f ms, %zu rows", Millisekunden(uhr), m.Zeiten.size());
  if (terminal) std::fprintf(stderr, "\r%*s\r", 45, "");
  for (const auto& text : erg.Meldungen) Meldung(text);
  if (meldungen) *meldungen = erg.Meldungen;
  switch (erg.Art) {
    case TLadeArt::Gelesen:
      return true;
    case TLadeArt::Ungueltig:
    case TLadeArt::Abgebrochen:  // nothing here asks to stop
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
