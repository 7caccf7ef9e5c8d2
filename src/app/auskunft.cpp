#include "auskunft.h"

#include <algorithm>

#include "programminfo.h"
#include "sprache.h"

namespace {

constexpr size_t Zeilenbreite = 79, Optionsspalte = 24;

// Characters on screen, not bytes: UTF-8 continuation bytes do not count.
size_t Breite(const std::string& s)
{
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// `text` wrapped at blanks into lines of at most Zeilenbreite characters; it starts in column
// `spalte`, and every further line is indented by `einzug` blanks.
std::string Umbrochen(const std::string& text, size_t einzug, size_t spalte)
{
  std::string r;
  bool zeilenanfang = true;
  size_t a = 0;
  while (a < text.size()) {
    size_t e = text.find(' ', a);
    if (e == std::string::npos) e = text.size();
    const std::string wort = text.substr(a, e - a);
    a = e + 1;
    if (wort.empty()) continue;
    if (!zeilenanfang && spalte + 1 + Breite(wort) > Zeilenbreite) {
      r += "\n" + std::string(einzug, ' ');
      spalte = einzug;
      zeilenanfang = true;
    }
    if (!zeilenanfang) {
      r += ' ';
      ++spalte;
    }
    r += wort;
    spalte += Breite(wort);
    zeilenanfang = false;
  }
  return r + "\n";
}

// An option row: "-e, --see<TAB>description", in the layout of GNU programs.
std::string Optionszeile(TWord w)
{
  const std::string zeile = Sprachtext(w);
  const size_t tab = zeile.find('\t');
  const bool nurLang = zeile.compare(0, 2, "--") == 0;  // no short form: aligned under the long
  std::string links = (nurLang ? "      " : "  ") + zeile.substr(0, tab);
  const size_t b = Breite(links);
  links += b + 2 <= Optionsspalte ? std::string(Optionsspalte - b, ' ') : "  ";
  return links + Umbrochen(zeile.substr(tab + 1), Optionsspalte, Breite(links));
}

std::string Hilfe()
{
  std::string r = Sprachtext(wHilfeAufruf) + "\n" + Umbrochen(Sprachtext(wHilfeZweck), 0, 0) + "\n";
  for (TWord w : {wHilfeSee, wHilfeSet, wHilfeSettime, wHilfeHilfe, wHilfeVersion})
    r += Optionszeile(w);
  return r + "\n" + Umbrochen(Sprachtext(wHilfeDatei), 0, 0) + "\n" +
         Umbrochen(Sprachtext(wHilfeSprache), 0, 0);
}

}  // namespace

std::optional<std::string> Kommandozeilenauskunft(const std::vector<std::string>& args)
{
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") return Hilfe();
    if (args[i] == "--version") return Versionsauskunft("zyvsoft");
  }
  return std::nullopt;
}
