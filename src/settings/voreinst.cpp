/*
 * Keeps the program-wide list of presets and converts between presets and lines of the preset
 * file. At start, VoreinstellungenInitialisieren clears the list, appends the two factory presets,
 * and then loads the first of the two preset files that exists. Loading reads the stream byte by
 * byte, parses each line with LeseVoreinstZeile, and appends only presets whose comparison key is
 * not yet in the list. Saving turns each preset that is not deleted into a line with
 * VoreinstZeile, drops repeated lines, and writes through SchreibeDateiSicher; only after that is
 * the older file removed. New presets draw their identifiers from one generator shared by the
 * whole process.
 */
#include "voreinst.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <random>
#include <unordered_set>

#include "delimited.h"
#include "sicherdatei.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

std::vector<TVoreinst> Voreinstellungen;

namespace {

// Everything that equality compares, as one text: lets a long list be checked in one pass.
std::string Vergleichsschluessel(const TVoreinst& v)
{
  // The NUL after the name keeps the name apart from the numbers that follow. Without it, name
  // "A1" followed by page number 2 would give the same text as name "A" followed by page number
  // 12.
  std::string s = v.Name;
  s += '\0';
  s += std::to_string(v.Seite) + ',' + std::to_string(v.ID1) + ',' + std::to_string(v.ID2);
  // Only settings on the preset's own page enter the key, matching operator==, so values on other
  // pages never make two presets differ.
  for (int i = 0; i < EinstAnzahl; ++i)
    if (AufSeite(static_cast<TEinstellung>(i), v.Seite))
      s += ',' + std::to_string(v.Einstellwerte[i]);
  return s;
}

TEinstSeite SeiteVonName(std::string_view name)
{
  // An unknown page name gives esNix, so such a line is loaded as a deleted preset: no chooser
  // lists it and VoreinstDateiText does not write it back.
  for (TEinstSeite s : {esAll, esNix, esGereinstellungen, esIntern})
    if (name == SeitenName(s)) return s;
  return esNix;
}

bool BeginntMitZahl(std::string_view s)
{
  // Used only to decide whether a value that fails to parse gets a note: text starting with a
  // digit or '-' was meant as a number, and text of any other form is not reported.
  return !s.empty() && (s[0] == '-' || (s[0] >= '0' && s[0] <= '9'));
}

// Entropy and the clock, so that two runs draw different identifiers.
std::mt19937_64 FrischerZufall()
{
  // Three words from random_device are combined with both halves of the clock count. Seeds
  // therefore differ between runs even where random_device repeats its output.
  std::random_device rd;
  const auto zeit =
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq saat{rd(), rd(), rd(), static_cast<uint32_t>(zeit),
                     static_cast<uint32_t>(zeit >> 32)};
  return std::mt19937_64(saat);
}

std::mt19937_64& Zufall()
{
  // The generator is a function-local static, created and seeded on first use; VoreinstZufallSaat
  // and VoreinstZufallNeuSaeen act on this same object.
  static std::mt19937_64 gen = FrischerZufall();
  return gen;
}

}  // namespace

bool operator==(const TVoreinst& a, const TVoreinst& b)
{
  // The pages are checked for equality first, so a's page is also b's page, and the loop compares
  // only the settings on that page.
  if (a.Name != b.Name || a.Seite != b.Seite || a.ID1 != b.ID1 || a.ID2 != b.ID2) return false;
  for (int i = 0; i < EinstAnzahl; ++i)
    if (AufSeite(static_cast<TEinstellung>(i), a.Seite) && a.Einstellwerte[i] != b.Einstellwerte[i])
      return false;
  return true;
}

void WerksVoreinstellungen(std::vector<TVoreinst>& liste)
{
  // The two factory presets differ in ID2 and eMesMagFlussd (0 for nT, 1 for mG). Their ID1 of 0
  // is never drawn by NeueVoreinstellung, whose range starts at 1.
  for (int32_t mg = 0; mg <= 1; ++mg) {
    TVoreinst v;
    v.Seite = esGereinstellungen;
    v.Name = Sprachtext(wWerkseinstellung) + (mg ? " mG" : " nT");
    v.ID1 = 0;
    v.ID2 = mg;
    v.Einstellwerte[eMesMagFlussd] = mg;
    v.Einstellwerte[eHochpass] = 3;
    v.Einstellwerte[eAPO] = 2;
    v.Einstellwerte[eErgHolster] = 1;
    v.Einstellwerte[eErgLogwann] = 1;
    v.Einstellwerte[egefmesgauslz281] = 2;
    // Going through VoreinstellungHinzu means a second call adds no copies.
    VoreinstellungHinzu(liste, v);
  }
}

void WerksVoreinstellungen()
{
  WerksVoreinstellungen(Voreinstellungen);
}

bool VoreinstellungHinzu(std::vector<TVoreinst>& liste, const TVoreinst& v)
{
  // A linear search over the whole list on each call; LadeVoreinstellungen uses a key set instead,
  // so long files avoid this quadratic cost.
  for (const auto& w : liste)
    if (w == v) return false;
  liste.push_back(v);
  return true;
}

bool VoreinstellungHinzu(const TVoreinst& v)
{
  return VoreinstellungHinzu(Voreinstellungen, v);
}

std::string VoreinstZeile(const TVoreinst& v)
{
  // A line break in a name would split the preset into two lines of the file.
  std::string name = v.Name;
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  std::vector<std::string> items = {"NAME=" + name, std::string("PAGE=") + SeitenName(v.Seite),
                                    "ID1=" + std::to_string(v.ID1), "ID2=" + std::to_string(v.ID2)};
  // Several settings may share one key. A later setting with the same key overwrites the item
  // already written, in its first position, so each key appears once and the last setting's value
  // wins.
  std::vector<std::pair<std::string, size_t>> position;  // key -> item index
  for (int i = 0; i < EinstAnzahl; ++i) {
    const auto e = static_cast<TEinstellung>(i);
    if (!AufSeite(e, v.Seite)) continue;
    const std::string schluessel = Einstelltabelle[i].Schluessel;
    const std::string item = schluessel + "=" + AuswahlSchluessel(e, v.Einstellwerte[i]);
    bool ersetzt = false;
    for (const auto& [k, at] : position)
      if (k == schluessel) {
        items[at] = item;
        ersetzt = true;
      }
    if (!ersetzt) {
      position.emplace_back(schluessel, items.size());
      items.push_back(item);
    }
  }
  return JoinCommaText(items);
}

void LeseVoreinstZeile(std::string_view zeile, TVoreinst& v, std::vector<std::string>& meldungen)
{
  // The reset clears everything from an earlier call; settings absent from the line stay 0.
  v = TVoreinst();
  std::vector<std::string> items;
  SplitDelimited(zeile, ',', items);
  // The first item of each name counts, as with a name/value list.
  auto wert = [&](std::string_view name) -> std::optional<std::string_view> {
    for (const auto& it : items) {
      const auto gleich = it.find('=');
      if (gleich != std::string::npos && std::string_view(it).substr(0, gleich) == name)
        return std::string_view(it).substr(gleich + 1);
    }
    return std::nullopt;
  };
  auto ganzzahl = [&](std::string_view name) {
    int32_t r = 0;
    const auto w = wert(name);
    // A missing ID reads 0 without a note; only an ID that is present but not numeric is reported.
    if (w && !TryStrToInt(*w, r)) {
      meldungen.push_back(std::string(name) + " \"" + std::string(*w) +
                          "\" is no number, read as 0");
      r = 0;
    }
    return r;
  };
  v.Seite = SeiteVonName(wert("PAGE").value_or(""));
  v.Name = std::string(wert("NAME").value_or(""));
  v.ID1 = ganzzahl("ID1");
  v.ID2 = ganzzahl("ID2");
  for (const auto& it : items) {
    const auto gleich = it.find('=');
    if (gleich == std::string::npos) continue;  // no name: nothing to set
    const std::string_view name = std::string_view(it).substr(0, gleich);
    const std::string_view w = std::string_view(it).substr(gleich + 1);
    const TEinstellung e = EinstellungVonSchluessel(name);
    int32_t zahl = 0;
    // A choice key is tried first, then a plain number. For example, "12x" for a known setting, if
    // it is no choice key, starts with a digit but does not parse, so it is noted and read as 0;
    // "abc" is not noted.
    if (!AuswahlWert(e, w, zahl) && BeginntMitZahl(w) && !TryStrToInt(w, zahl)) {
      // NAME, PAGE, ID1, ID2 and unknown names land on eNix, whose value is never used: a name
      // such as "2 meters" is no fault.
      if (e != eNix)
        meldungen.push_back(std::string(name) + " \"" + std::string(w) +
                            "\" is no number, read as 0");
      zahl = 0;
    }
    // If a setting appears twice, the later item's value is the one kept.
    v.Einstellwerte[e] = zahl;
  }
}

TVoreinstLesen LadeVoreinstellungen(std::istream& ein, std::vector<TVoreinst>& liste)
{
  TVoreinstLesen r;
  // The set starts from the presets already in the list. Loading the same file twice, or a file
  // that holds the factory presets, therefore adds nothing.
  std::unordered_set<std::string> vorhanden;
  for (const auto& v : liste) vorhanden.insert(Vergleichsschluessel(v));

  // Reading straight from the stream buffer lets an overlong line be skipped without storing it,
  // and treats LF, CR and CR LF alike as line ends.
  std::streambuf* buf = ein.rdbuf();
  std::string zeile;
  std::vector<std::string> meldungen;
  bool zuLang = false, ersteZeile = true;
  auto zeileFertig = [&] {
    ++r.Zeilen;
    // A UTF-8 byte order mark is removed, and only at the start of the first line.
    if (ersteZeile && zeile.compare(0, 3, "\xEF\xBB\xBF") == 0) zeile.erase(0, 3);
    ersteZeile = false;
    const std::string nr = "line " + std::to_string(r.Zeilen) + ": ";
    if (zuLang) {
      r.Meldungen.push_back(nr + "longer than " + std::to_string(MaxVoreinstZeile) +
                            " characters, skipped");
    } else if (!SplitDelimited(zeile, ',').empty()) {
      TVoreinst v;
      meldungen.clear();
      LeseVoreinstZeile(zeile, v, meldungen);
      for (const auto& m : meldungen) r.Meldungen.push_back(nr + m);
      // A duplicate is dropped without a note, so Hinzugefuegt can be smaller than the number of
      // lines.
      if (vorhanden.insert(Vergleichsschluessel(v)).second) {
        liste.push_back(std::move(v));
        ++r.Hinzugefuegt;
      }
    }
    zeile.clear();
    zuLang = false;
  };
  // Without a buffer the result is empty, with Zeilen at 0.
  if (!buf) return r;
  bool offen = false;  // characters since the last line end
  for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
    if (c == '\n' || c == '\r') {
      zeileFertig();
      offen = false;
      // sgetc only peeks, so a CR followed by LF ends one line, not two. For example, "a\r\nb"
      // gives two lines.
      if (c == '\r' && buf->sgetc() == '\n') buf->sbumpc();
      continue;
    }
    offen = true;
    if (zuLang) continue;
    // The check is >=, so a line of exactly MaxVoreinstZeile characters is kept. The next
    // character marks the line as too long, drops what was collected and frees its memory; the
    // rest of the line is then ignored.
    if (zeile.size() >= MaxVoreinstZeile) {
      zuLang = true;
      zeile.clear();
      zeile.shrink_to_fit();
      continue;
    }
    zeile += static_cast<char>(c);
  }
  // Handles a last line that has no line end. A file that ends with a line end does not produce an
  // extra empty line.
  if (offen) zeileFertig();
  return r;
}

TVoreinstLesen LadeVoreinstellungen(const std::string& pfad, std::vector<TVoreinst>& liste)
{
  std::error_code ec;
  // A missing path, a directory, or an error while checking gives an empty result without a note;
  // ec keeps the check from throwing.
  if (!fs::is_regular_file(pfad, ec)) return {};
  // Binary mode passes CR bytes through unchanged, so line ends are handled only by the loop.
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) {
    // errno is read at once, before the message is built, because later calls could change it.
    const int grund = errno;
    TVoreinstLesen r;
    r.Meldungen.push_back(SprachtextMit(wDateiNichtLesen, {pfad, std::strerror(grund)}));
    return r;
  }
  return LadeVoreinstellungen(ein, liste);
}

TVoreinstLesen LadeVoreinstellungen(const std::string& pfad)
{
  return LadeVoreinstellungen(pfad, Voreinstellungen);
}

std::string VoreinstDateiText(const std::vector<TVoreinst>& liste)
{
  std::string text;
  std::unordered_set<std::string> geschrieben;
  for (const auto& v : liste) {
    // Deleted presets are dropped here, so a deletion takes effect with the next save.
    if (v.Seite == esNix) continue;
    std::string zeile = VoreinstZeile(v);
    // Two presets that differ only in settings off their page give the same line, and only the
    // first of them is written.
    if (!geschrieben.insert(zeile).second) continue;
    text += zeile;
    text += '\n';
  }
  return text;
}

bool SpeichereVoreinstellungen(const std::vector<TVoreinst>& liste, const std::string& pfad,
                               const std::string& altPfad)
{
  try {
    const std::string text = VoreinstDateiText(liste);
    SchreibeDateiSicher(pfad, [&](std::ostream& aus) {
      aus.write(text.data(), static_cast<std::streamsize>(text.size()));
    });
  } catch (...) {
    return false;
  }
  // Only now is the older file's content safe in the new one.
  std::error_code ec;
  // Errors while removing the old file are swallowed through ec; the result is true either way.
  if (fs::exists(altPfad, ec)) fs::remove(altPfad, ec);
  return true;
}

bool SpeichereVoreinstellungen()
{
  return SpeichereVoreinstellungen(Voreinstellungen, VoreinstDatei, VoreinstDateiAlt);
}

TVoreinstLesen VoreinstellungenInitialisieren()
{
  // Clearing first means a second call does not keep earlier presets. The factory presets come
  // first, so copies of them in the file are skipped.
  Voreinstellungen.clear();
  WerksVoreinstellungen();
  std::error_code ec;
  // Only one file is read: the older file is read only when the newer one is absent.
  if (fs::exists(VoreinstDatei, ec)) return LadeVoreinstellungen(VoreinstDatei);
  if (fs::exists(VoreinstDateiAlt, ec)) return LadeVoreinstellungen(VoreinstDateiAlt);
  return {};
}

void VoreinstZufallSaat(uint64_t saat)
{
  Zufall().seed(saat);
}

void VoreinstZufallNeuSaeen()
{
  Zufall() = FrischerZufall();
}

TVoreinst NeueVoreinstellung(const std::string& name,
                             const std::function<int32_t(TEinstellung)>& lese)
{
  TVoreinst v;
  v.Seite = esGereinstellungen;
  v.Name = name;
  // ID1 starts at 1, so it never equals the factory presets' ID1 of 0.
  v.ID1 = std::uniform_int_distribution<int32_t>(1, 2147483646)(Zufall());
  v.ID2 = std::uniform_int_distribution<int32_t>(0, 2147483646)(Zufall());
  for (int i = 0; i < EinstAnzahl; ++i) {
    const auto e = static_cast<TEinstellung>(i);
    // lese is called only for the settings on the page; all others stay 0 from TVoreinst's
    // initialiser.
    if (AufSeite(e, esGereinstellungen)) v.Einstellwerte[i] = lese(e);
  }
  return v;
}
