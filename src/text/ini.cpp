/*
 * Parses INI text into sections of key-value entries and collects messages about lines it cannot
 * use instead of failing. LiesIniDatei reads the file in pieces under a size limit and hands the
 * text to LiesIni. LiesIni goes line by line, repairs invalid UTF-8, trims blanks, and records
 * each section and entry with its line number in file order. Messages go through Melde, which
 * keeps a fixed number and counts the rest. Meldungen adds one summary line for the ones counted.
 */
#include "ini.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "sprache.h"
#include "utf8text.h"

namespace {

// A carriage return counts as a blank, so a CRLF line is trimmed like an LF line.
bool Leerzeichen(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Getrimmt(std::string_view s)
{
  while (!s.empty() && Leerzeichen(s.front())) s.remove_prefix(1);
  while (!s.empty() && Leerzeichen(s.back())) s.remove_suffix(1);
  return s;
}

// Only "\n" and "\\" are escapes: a Windows path such as C:\Logos\a.png stays as typed.
std::string Entmaskiert(std::string_view s)
{
  std::string w;
  w.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash before any other character is kept together with that character.
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      w += s[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      w += s[i];
    }
  }
  return w;
}

// The line as a message quotes it: short, cut only between characters, and without control
// characters, which a terminal showing the message would act on.
std::string Zitat(std::string_view zeile)
{
  constexpr size_t Laenge = 60;
  std::string z(zeile.substr(0, UTF8Schnitt(zeile, Laenge)));
  for (char& c : z)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  // The ellipsis is added when the line exceeds 60 bytes, even if the cut fell earlier to keep a
  // character whole.
  return zeile.size() <= Laenge ? z : z + "\u2026";
}

std::string Nummer(int zeile) { return std::to_string(zeile); }

}  // namespace

void TIniDatei::Melde(std::string meldung)
{
  // Past MaxIniMeldungen, messages are only counted, so a file full of bad lines keeps the list
  // bounded.
  if (meldungen_.size() < MaxIniMeldungen)
    meldungen_.push_back(std::move(meldung));
  else
    ++nichtGemeldet_;
}

std::vector<std::string> TIniDatei::Meldungen() const
{
  std::vector<std::string> alle = meldungen_;
  if (nichtGemeldet_ > 0)
    alle.push_back(SprachtextMit(wIniWeitereMeldungen, {std::to_string(nichtGemeldet_)}));
  return alle;
}

bool IniNameGleich(std::string_view a, std::string_view b)
{
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are folded, so names differing in the case of other letters compare
    // unequal.
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

TIniDatei LiesIni(std::string_view text)
{
  TIniDatei d;
  d.Gelesen = true;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int nr = 0;
  // repariert lives outside the loop because zeile may view it until the line has been handled.
  std::string repariert;
  while (!text.empty()) {
    const size_t ende = text.find('\n');
    std::string_view zeile = text.substr(0, ende);
    // A last line without a newline is read too, and text ending in a newline adds no empty line.
    text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
    ++nr;
    if (!IstUTF8(zeile)) {
      repariert = GueltigesUTF8(zeile);
      zeile = repariert;
      d.Melde(SprachtextMit(wIniKeinUTF8, {Nummer(nr)}));
    }
    const std::string_view getrimmt = Getrimmt(zeile);
    if (getrimmt.empty()) continue;
    // A bracketed line opens a section under its trimmed name. Repeated names are kept as separate
    // sections.
    if (getrimmt.front() == '[' && getrimmt.back() == ']' && getrimmt.size() >= 2) {
      d.Abschnitte.push_back({std::string(Getrimmt(getrimmt.substr(1, getrimmt.size() - 2))), nr, {}});
      continue;
    }
    const size_t gleich = getrimmt.find('=');
    if (gleich == std::string_view::npos) {
      d.Melde(SprachtextMit(wIniUngueltigeZeile, {Nummer(nr), Zitat(getrimmt)}));
      continue;
    }
    const std::string_view schluessel = Getrimmt(getrimmt.substr(0, gleich));
    if (schluessel.empty()) {
      d.Melde(SprachtextMit(wIniLeererSchluessel, {Nummer(nr), Zitat(getrimmt)}));
      continue;
    }
    // Entries before the first section are reported and dropped.
    if (d.Abschnitte.empty()) {
      d.Melde(SprachtextMit(wIniVorAbschnitt, {Nummer(nr), Zitat(getrimmt)}));
      continue;
    }
    // The value is trimmed before unescaping, so an escaped newline at its end survives. Repeated
    // keys are all kept, in order.
    d.Abschnitte.back().Eintraege.push_back(
        {std::string(schluessel), Entmaskiert(Getrimmt(getrimmt.substr(gleich + 1))), nr});
  }
  return d;
}

TIniDatei LiesIniDatei(const std::string& pfad)
{
  TIniDatei d;
  // Returns a copy of d holding one message with the path and the reason. Gelesen is set only by
  // LiesIni.
  const auto nicht = [&](TWord w, const std::string& grund) {
    d.Melde(SprachtextMit(w, {pfad, grund}));
    return d;
  };
  struct stat info {};
  // A directory gets its own message instead of an open or read error.
  if (::stat(pfad.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    return nicht(wIstVerzeichnis, {});
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(pfad.c_str(), "rb"),
                                                           &std::fclose);
  if (!f) return nicht(wDateiNichtOeffnen, std::strerror(errno));
  // Read in pieces up to one byte past the limit: a device or a pipe has no size to ask.
  std::string text;
  char puffer[65536];
  size_t n = 0;
  while ((n = std::fread(puffer, 1, sizeof puffer, f.get())) > 0) {
    text.append(puffer, n);
    // Reading stops once the text passes MaxIniBytes. The message states the limit shifted right
    // by 20, that is, in units of 2^20 bytes.
    if (text.size() > MaxIniBytes)
      return nicht(wIniZuGross, std::to_string(MaxIniBytes >> 20));
  }
  // fread returning 0 means either the end or an error, and ferror tells the two apart.
  if (std::ferror(f.get())) return nicht(wDateiNichtLesen, std::strerror(errno));
  return LiesIni(text);
}
