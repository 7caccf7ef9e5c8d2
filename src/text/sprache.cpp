/*
 * Looks texts up by row and language, falls back to English for untranslated entries, fills
 * numbered placeholders, and picks the language from the command line or locale variables.
 * SpracheErmitteln sets the global Sprache that every lookup without a language argument reads.
 */
#include "sprache.h"

#include <cstdlib>

TLanguage Sprache = l_en;

// Defined in sprachtabelle.cpp.
extern const char* const SprachTabelle[WortAnzahl][SprachAnzahl + 1];

namespace {

// The table as std::string, built once, so lookups hand out references without copying.
const std::vector<std::string>& Tabelle()
{
  // Column 0 of SprachTabelle holds the row's name and is skipped; the rest is stored row by row,
  // so row w in language l sits at w·SprachAnzahl + l.
  static const std::vector<std::string> t = [] {
    std::vector<std::string> v;
    v.reserve(WortAnzahl * SprachAnzahl);
    for (int w = 0; w < WortAnzahl; ++w)
      for (int l = 0; l < SprachAnzahl; ++l) v.emplace_back(SprachTabelle[w][l + 1]);
    return v;
  }();
  return t;
}

bool GueltigesWort(TWord w) { return w >= 0 && w < WortAnzahl; }

std::string ErsterEintrag(const std::string& s, char trenner)
{
  const auto p = s.find(trenner);
  return p == std::string::npos ? s : s.substr(0, p);
}

std::string Trim(const std::string& s)
{
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

}  // namespace

const std::string& Tabellentext(TWord w, TLanguage l)
{
  static const std::string leer;
  // An out-of-range row or language gets a static empty text, so a caller may still keep the
  // returned reference.
  if (!GueltigesWort(w) || l < l_de || l > l_anderes) return leer;
  return Tabelle()[static_cast<size_t>(w) * SprachAnzahl + l];
}

std::string Sprachtext(TWord w, TLanguage l)
{
  const std::string& s = Tabellentext(w, l);
  if (s == "it" || s == "fr" || s == "es") return Tabellentext(w, l_en);
  return s;
}

std::string Sprachtext(TWord w) { return Sprachtext(w, Sprache); }

std::string SprachtextMit(TWord w, const std::vector<std::string>& werte, TLanguage l)
{
  // One pass: a value that holds "%1" itself (a path, say) stays as it is.
  const std::string muster = Sprachtext(w, l);
  std::string s;
  // A '%' takes the single digit after it as n and is replaced only when werte has an element n;
  // otherwise it is copied. Example: "%1 of %0" with {"a", "b"} gives "b of a", while "%5" with
  // two values stays "%5".
  for (size_t i = 0; i < muster.size(); ++i) {
    const char z = i + 1 < muster.size() ? muster[i + 1] : ' ';
    const size_t n = z >= '0' && z <= '9' ? static_cast<size_t>(z - '0') : werte.size();
    if (muster[i] == '%' && n < werte.size()) {
      s += werte[n];
      ++i;
    } else {
      s += muster[i];
    }
  }
  return s;
}

std::string SprachtextMit(TWord w, const std::vector<std::string>& werte)
{
  return SprachtextMit(w, werte, Sprache);
}

const char* Wortname(TWord w) { return GueltigesWort(w) ? SprachTabelle[w][0] : ""; }

std::string SystemUmgebung(const char* name)
{
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string SprachKennungen(const TUmgebung& umgebung)
{
  std::string lang;
  // LANGUAGE is a colon-separated priority list; its first entry is the user's first choice.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An unset or empty variable gives an empty entry, and the next name is asked.
    lang = ErsterEintrag(umgebung(name), ':');
    if (!lang.empty()) break;
  }
  // "de_DE.UTF-8@euro" -> full "de_DE", short "de".
  std::string voll = ErsterEintrag(ErsterEintrag(lang, '.'), '@');
  std::string kurz = ErsterEintrag(voll, '_');
  // With nothing found, Trim turns the lone blank into an empty text; "C" gives "C C".
  return Trim(voll + " " + kurz);
}

TLanguage SpracheAusKennung(const std::string& s)
{
  // The first hit in this order wins: "de_DE de" gives l_de; empty text or none of the four gives
  // l_en.
  if (s.find("en") != std::string::npos) return l_en;
  if (s.find("de") != std::string::npos) return l_de;
  if (s.find("fr") != std::string::npos) return l_fr;
  if (s.find("es") != std::string::npos) return l_es;
  return l_en;
}

void SpracheErmitteln(const std::vector<std::string>& args, const TUmgebung& umgebung)
{
  std::string s = SprachKennungen(umgebung);
  if (args.size() > 1 && args[1] == "SL") s = args.size() > 2 ? args[2] : std::string();
  Sprache = SpracheAusKennung(s);
}

std::string Sprachdatei(const std::string& programmpfad)
{
  // "/X.app/Contents/MacOS/ZYVsoft" gives "/X.app/Contents/Resources/sprache.txt"; any other path
  // gives one relative to the working directory.
  const auto p = programmpfad.find("MacOS/ZYVsoft");
  if (p == std::string::npos) return "Resources/sprache.txt";
  return programmpfad.substr(0, p) + "Resources/sprache.txt";
}
