#include "logleser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include "delimited.h"
#include "riff.h"
#include "sprache.h"
#include "zahlformat.h"
#include "zeilenleser.h"

namespace fs = std::filesystem;

namespace {

// Sample indices are 32-bit.
constexpr int64_t MaxZeilen = std::numeric_limits<int32_t>::max() - 1;

// The characters that end an item of a data line: blanks, control characters and ";".
constexpr std::array<bool, 256> Trenner()
{
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = c <= ' ' || c == ';';
  return t;
}
constexpr std::array<bool, 256> IstTrenner = Trenner();

bool IstZiffer(char c)
{
  return c >= '0' && c <= '9';
}
bool IstLeer(char c)
{
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Getrimmt(std::string_view s)
{
  while (!s.empty() && IstLeer(s.front())) s.remove_prefix(1);
  while (!s.empty() && IstLeer(s.back())) s.remove_suffix(1);
  return s;
}

// A message quotes the offending line; a line of megabytes would bury the message.
std::string Zitat(std::string_view zeile)
{
  constexpr size_t max = 1000;
  if (zeile.size() <= max) return std::string(zeile);
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(zeile[n]) & 0xC0) == 0x80) --n;  // whole UTF-8
  return std::string(zeile.substr(0, n)) + "...";
}

// The message of a line beyond MaxZeilenLaenge, after `zeilen` rows.
std::string ZuLangMeldung(int64_t zeilen, std::string_view zeile)
{
  return SprachtextMit(wZeileZuLang, {std::to_string(MaxZeilenLaenge >> 20)}) + "\r\n" +
         std::to_string(zeilen) + "\r\n" + Zitat(zeile);
}

// The end of the last ".wav" (any case) that ends before `ende`; npos when there is none.
size_t WavVor(std::string_view s, size_t ende)
{
  for (size_t e = std::min(ende, s.size()); e-- > 4;)
    if (s[e - 4] == '.' && (s[e - 3] | 0x20) == 'w' && (s[e - 2] | 0x20) == 'a' &&
        (s[e - 1] | 0x20) == 'v')
      return e;
  return std::string_view::npos;
}

// The plain files next to the log, listed once at the first audio remark: a remark may offer
// many names, and asking the file system for each would make a hostile log slow. A link could
// lead outside the directory and a FIFO would block, so only regular files count.
class TNebendateien {
 public:
  explicit TNebendateien(const std::string& verzeichnis)
      : ordner_(verzeichnis.empty() ? fs::path(".") : fs::path(verzeichnis))
  {
  }

  bool Gibt(const std::string& name)
  {
    if (!gelesen_) Auflisten();
    if (gelistet_) return namen_.count(name) != 0;
    std::error_code fehler;  // a directory that cannot be listed: ask for the one name
    return fs::is_regular_file(fs::symlink_status(ordner_ / name, fehler));
  }

 private:
  void Auflisten()
  {
    gelesen_ = true;
    std::error_code fehler;
    fs::directory_iterator it(ordner_, fehler);
    for (; !fehler && it != fs::directory_iterator(); it.increment(fehler)) {
      std::error_code art;
      if (fs::is_regular_file(it->symlink_status(art)))
        namen_.insert(it->path().filename().string());
    }
    std::error_code gibtEs;
    gelistet_ = !fehler || !fs::is_directory(ordner_, gibtEs);  // no directory: no files
  }

  fs::path ordner_;
  bool gelesen_ = false, gelistet_ = false;
  std::unordered_set<std::string> namen_;
};

// Blocks of a megabyte, smaller for a small file.
size_t Blockgroesse(int64_t groesse)
{
  constexpr int64_t mb = int64_t(1) << 20;
  return static_cast<size_t>(groesse <= 0 ? mb : std::clamp<int64_t>(groesse + 1, 4096, mb));
}

class TLogLeser {
 public:
  TLogLeser(TMessung& m, std::istream& in, int64_t groesse, const std::string& verzeichnis,
            const TLadeOptionen& o)
      : m_(m),
        leser_(in, Blockgroesse(groesse), MaxZeilenLaenge),
        groesse_(std::max<int64_t>(groesse, 0)),
        verzeichnis_(verzeichnis),
        nebendateien_(verzeichnis),
        o_(o)
  {
  }

  TLadeErgebnis Lies();

 private:
  bool Kopf(std::string_view kopf);
  void Zeilen();
  bool Zeile(std::string_view zeile);
  bool Satz(std::string_view zeile);
  void Bemerkung(TDateTime t);
  void Audio(std::string_view bemerkung, TDateTime t);
  void Teile(std::string_view zeile);
  TDateTime Zeitpunkt(std::string_view datum, std::string_view zeit);
  void Kapazitaet(size_t laenge, bool raute);
  void MachePlatz();
  void Abschluss(const std::vector<bool>& alteFlags);

  TMessung& m_;
  TZeilenleser leser_;
  int64_t groesse_;
  std::string verzeichnis_;
  TNebendateien nebendateien_;
  const TLadeOptionen& o_;
  TLadeErgebnis erg_;

  int64_t cap_ = 1;                      // rows the arrays are expected to hold
  int64_t zeilen_ = 0;                   // rows read
  int64_t gelesen_ = 0;                  // bytes taken from the stream
  int32_t n_ = 0;                        // channel columns
  std::vector<std::string> items_;       // items of a line with quotes
  std::vector<std::string_view> teile_;  // the items of the current line
  size_t anzahl_ = 0;
  std::vector<TKanal*> kanaele_;
  std::string bemerkung_;
  std::string datum_;  // the date text of the last row, and its days
  double tage_ = -1;
};

TLadeErgebnis TLogLeser::Lies()
{
  // The shown flags survive a reload with the same number of channels.
  const size_t alt = std::min<size_t>(m_.Kanaele.size(), MaxKanaele);
  std::vector<bool> alteFlags(m_.Angezeigt.begin(), m_.Angezeigt.begin() + alt);

  cap_ = std::clamp<int64_t>(groesse_ / 128, 1, MaxZeilen);

  std::string_view z;
  std::string kopf;
  if (leser_.Naechste(z)) kopf.assign(z);
  gelesen_ = static_cast<int64_t>(kopf.size());
  if (!Kopf(kopf)) {
    erg_.Art = TLadeArt::Ungueltig;
    return std::move(erg_);
  }
  Zeilen();
  Abschluss(alteFlags);
  return std::move(erg_);
}

// The header: unit codes and mode letter, "Date", the channel names, "User".
bool TLogLeser::Kopf(std::string_view kopf)
{
  if (kopf.find(';') == std::string_view::npos) {
    erg_.Meldungen.push_back(Sprachtext(wungueltigedatei));
    return false;
  }
  SplitDelimited(kopf, ';', items_);
  if (items_.empty()) items_.emplace_back();
  const auto user = std::find(items_.begin(), items_.end(), "User");
  int64_t n =
      user != items_.end() ? (user - items_.begin()) - 2 : static_cast<int64_t>(items_.size()) - 3;
  if (n > MaxKanaele) {
    erg_.Meldungen.push_back(
        Sprachtext(wungueltigedatei) + "\r\n" +
        SprachtextMit(wZuVieleKanalspalten, {std::to_string(n), std::to_string(MaxKanaele)}));
    return false;
  }

  // A refused file changes nothing of the open measurement; from here on it is replaced.
  m_.Titel.clear();
  m_.ViewFrom = 0;
  m_.ViewTo = 0;
  m_.Kommentare.clear();
  m_.Audiodateien.clear();
  bool bereit = false;
  try {
    std::string& codes = items_[0];
    m_.Spitzenmodus = codes.find('p') != std::string::npos ? 1 : 0;
    m_.ClearKanaele();
    m_.Zeiten.clear();
    m_.Zeiten.shrink_to_fit();
    if (n < 0) {
      n_ = 0;
      throw std::runtime_error(Sprachtext(wKeineKanalspalten));
    }
    n_ = static_cast<int32_t>(n);
    if (codes.size() < static_cast<size_t>(n_)) codes.resize(static_cast<size_t>(n_), '_');
    for (int32_t i = 0; i < n_; ++i) {
      auto k = std::make_unique<TKanal>(items_[static_cast<size_t>(i) + 2],
                                        codes[static_cast<size_t>(i)]);
      k->Farbe = m_.Farbtabelle[static_cast<size_t>(i)];
      m_.Kanaele.push_back(std::move(k));
    }
    MachePlatz();
    bereit = true;
  } catch (const std::exception& e) {
    erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::string(kopf));
  }
  if (!bereit) {
    // No room for the channels: go on with the times alone.
    m_.ClearKanaele();
    n_ = 0;
    cap_ = 1;
  }
  kanaele_.clear();
  for (auto& k : m_.Kanaele) kanaele_.push_back(k.get());
  return true;
}

void TLogLeser::Zeilen()
{
  if (o_.Fortschritt) o_.Fortschritt(0.0);
  std::string_view zeile;
  while (leser_.Naechste(zeile)) {
    if (leser_.ZuLang()) {
      erg_.Meldungen.push_back(ZuLangMeldung(zeilen_, zeile));
      break;
    }
    try {
      if (!Zeile(zeile)) break;
    } catch (const std::exception& e) {
      erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::to_string(zeilen_) + "\r\n" +
                               Zitat(zeile));
      break;
    }
  }
}

// One line after the header; false ends reading.
bool TLogLeser::Zeile(std::string_view zeile)
{
  // The bytes actually taken: a count of two per line end would make every estimate for
  // LF-ended logs a little short, and the last rows would then copy all arrays.
  gelesen_ = static_cast<int64_t>(leser_.Verbraucht());
  if (gelesen_ > groesse_) groesse_ = gelesen_;
  const bool raute = !zeile.empty() && zeile[0] == '#';
  Kapazitaet(zeile.size(), raute);
  if (zeilen_ >= cap_) return false;  // no more sample indices
  if (zeilen_ % 5000 == 4999 && o_.Fortschritt)
    o_.Fortschritt(static_cast<double>(zeilen_) / static_cast<double>(cap_));

  if (raute && zeile.size() >= 2) return Satz(zeile);
  if (zeile.find(',') == std::string_view::npos) return true;

  Teile(zeile);
  const auto anzahl = static_cast<int64_t>(anzahl_);
  if (!IstZiffer(zeile[0]) || anzahl - 2 < n_) return false;

  const TDateTime t = Zeitpunkt(teile_[0], teile_[1]);
  const TDateTime erste = zeilen_ > 0 ? m_.Zeiten[0] : t;
  if (t < erste - 0.01 || t > erste + 1000) return false;
  // Within the reserved room: no reallocation here. A row that fails later is cut off at the end.
  m_.Zeiten.push_back(t);
  for (size_t k = 0; k < kanaele_.size(); ++k) {
    kanaele_[k]->Werte.push_back(AlsSample(ParseZahl(teile_[k + 2])));
    kanaele_[k]->Marken.push_back(0);
  }
  if (anzahl > n_ + 2 && !(anzahl == n_ + 3 && teile_[anzahl_ - 1].empty())) Bemerkung(t);
  ++zeilen_;
  return true;
}

// ParseDatumZeit, but the days of a date are computed once: the date changes once a day, and
// the rows come every few seconds.
TDateTime TLogLeser::Zeitpunkt(std::string_view datum, std::string_view zeit)
{
  auto ziffer = [&](size_t i) { return zeit[i] >= '0' && zeit[i] <= '9'; };
  if (zeit.size() < 10 || !ziffer(0) || !ziffer(1) || !ziffer(3) || !ziffer(4) || !ziffer(6) ||
      !ziffer(7) || !ziffer(9))
    return ParseDatumZeit(datum, zeit);  // the general way, with its messages
  auto zahl = [&](size_t i) { return (zeit[i] - '0') * 10 + (zeit[i + 1] - '0'); };
  const int h = zahl(0), mi = zahl(3), s = zahl(6), ms = (zeit[9] - '0') * 100;
  if (datum != datum_) {
    tage_ = ParseDatumZeit(datum, "00:00:00,0");  // raises what the whole text would raise
    datum_.assign(datum);
  }
  if (tage_ < 0 || h > 23 || mi > 59 || s > 59) return ParseDatumZeit(datum, zeit);
  // Composed as the date-time encoder does.
  return tage_ + (((h * 60.0 + mi) * 60.0 + s) * 1000.0 + ms) / MSekProTag;
}

// Splits a data line as SplitDelimited does, into views: without a quote in the line (the
// usual case) straight from the line, without copying every item.
void TLogLeser::Teile(std::string_view text)
{
  anzahl_ = 0;
  auto add = [&](std::string_view s) {
    if (anzahl_ == teile_.size()) teile_.emplace_back();
    teile_[anzahl_++] = s;
  };
  if (text.find('"') != std::string_view::npos) {
    SplitDelimited(text, ';', items_);
    for (const std::string& s : items_) add(s);
    return;
  }
  const size_t len = text.size();
  size_t i = 0;
  bool erstes = true;
  while (i < len) {
    if (!erstes && text[i] == ';') ++i;
    while (i < len && IstLeer(text[i])) ++i;
    if (i < len) {
      size_t j = i;
      while (j < len && !IstTrenner[static_cast<unsigned char>(text[j])]) ++j;
      add(text.substr(i, j - i));
      i = j;
    } else if (!erstes) {
      add({});  // a trailing delimiter ends in an empty item
    }
    while (i < len && IstLeer(text[i])) ++i;
    erstes = false;
  }
}

// The remark of a data row: a fault marker, an audio recording or a comment.
void TLogLeser::Bemerkung(TDateTime t)
{
  bemerkung_.clear();
  for (size_t j = static_cast<size_t>(n_) + 2; j < anzahl_; ++j) {
    if (j > static_cast<size_t>(n_) + 2) bemerkung_ += ' ';
    bemerkung_ += teile_[j];
  }
  const std::string_view b = Getrimmt(bemerkung_);
  if (b.empty()) return;
  const auto i = static_cast<size_t>(zeilen_);
  switch (b[0]) {
    case 'E':
      for (TKanal* k : kanaele_) k->Marken[i] = 1;
      break;
    case 'A':
      Audio(b, t);
      break;
    case '#':
      break;
    default:
      m_.AddKommentar(std::string(b), static_cast<int32_t>(zeilen_));
  }
}

// "A" + the file name of a WAV file in the log's directory, possibly followed by this row's
// comment (the writer puts both into one remark). The name is the whole rest when that file
// exists, else the longest part ending in ".wav" that names one; the rest is the comment. A
// remark naming no file (a log copied without its recordings) is kept as read, drawn as an
// audio marker and written back by the writer unchanged.
void TLogLeser::Audio(std::string_view bemerkung, TDateTime t)
{
  const std::string_view rest = bemerkung.substr(1);
  constexpr size_t npos = std::string_view::npos;
  size_t trenner = npos;  // the last "/" or "\\" before `ende`, looked for once per stretch
  bool bekannt = false;
  for (size_t ende = rest.size(); ende != npos; ende = WavVor(rest, ende)) {
    // Only a plain file name next to the log: a remark must not reach elsewhere.
    if (!bekannt || (trenner != npos && trenner >= ende)) {
      trenner = ende == 0 ? npos : rest.find_last_of("/\\", ende - 1);
      bekannt = true;
    }
    const size_t anfang = trenner == npos ? 0 : trenner + 1;
    const std::string_view name = rest.substr(anfang, ende - anfang);
    if (name.empty() || name.size() > 255 || name == "." || name == "..") continue;
    const std::string datei(name);
    if (!nebendateien_.Gibt(datei)) continue;
    auto w = LadeWaveFile((fs::path(verzeichnis_) / datei).string(), t);
    w->Startindex = static_cast<int32_t>(zeilen_);
    m_.Audiodateien.push_back(std::move(w));
    const std::string_view kommentar = Getrimmt(rest.substr(ende));
    if (!kommentar.empty()) m_.AddKommentar(std::string(kommentar), static_cast<int32_t>(zeilen_));
    return;
  }
  m_.AddKommentar(std::string(bemerkung), static_cast<int32_t>(zeilen_));
}

// A "#" record; false for a kind that ends reading.
bool TLogLeser::Satz(std::string_view zeile)
{
  const std::string_view inhalt = zeile.substr(2, 255);
  const size_t blank = inhalt.find(' ');
  const std::string_view vorn = inhalt.substr(0, blank);
  const std::string_view hinten =
      blank == std::string_view::npos ? std::string_view() : inhalt.substr(blank);
  switch (zeile[1]) {
    case 'C': {
      const int32_t index = StrToInt(vorn);
      if (TKanal* k = m_.Kanal(index)) k->SetFlankenkrit(std::string(hinten));
      return true;
    }
    case 'R': {
      const int32_t von = StrToInt(vorn);
      const int32_t bis = StrToInt(hinten.empty() ? hinten : hinten.substr(1));
      // Only rows actually read: the arrays may be longer than that at this point.
      if (von >= 0 && von < zeilen_) m_.ViewFrom = von;
      if (bis >= 0 && bis < zeilen_) m_.ViewTo = bis;
      return true;
    }
    case 'T':
      m_.Titel.assign(inhalt);
      return true;
    default:
      return false;
  }
}

// Grows the arrays by estimate from the bytes read so far; never per row.
void TLogLeser::Kapazitaet(size_t laenge, bool raute)
{
  int64_t est = 0;
  if (groesse_ > 0 && zeilen_ > 100 && gelesen_ > 100)
    est = NaechsteGanzzahl64(static_cast<double>(zeilen_) / static_cast<double>(gelesen_) *
                             static_cast<double>(groesse_));
  else if (laenge > 40 && !raute)
    est = groesse_ / static_cast<int64_t>(laenge + 2);
  if (est > cap_ || zeilen_ >= cap_ - 1) {
    int64_t neu = cap_;
    if (gelesen_ != 0 && zeilen_ != 0 && groesse_ != 0)
      neu = std::max(neu, NaechsteGanzzahl64(static_cast<double>(groesse_) /
                                             (static_cast<double>(gelesen_) / zeilen_)));
    neu = std::max(neu, est);
    if (zeilen_ >= neu) neu = std::max(NaechsteGanzzahl64((neu - 1) * 1.5), zeilen_ + 1);
    cap_ = std::min(neu, MaxZeilen);
  }
  MachePlatz();
}

void TLogLeser::MachePlatz()
{
  // The arrays hold the rows read so far and reserve room for cap_ rows: room never written
  // costs no memory, and growing copies only the rows read. Room is made early, while there
  // is little to copy, or once the rows fill it, so that an estimate exceeded late by a few
  // rows does not copy everything. A little slack, as the estimate creeps while reading.
  const auto n = static_cast<size_t>(cap_);
  const size_t hat = m_.Zeiten.capacity();
  const auto z = static_cast<size_t>(zeilen_);
  if (hat >= n || (z < hat && z >= hat / 4)) return;
  const size_t platz = n + n / 32;
  for (auto& k : m_.Kanaele) {
    k->Werte.reserve(platz);
    k->Marken.reserve(platz);
  }
  m_.Zeiten.reserve(platz);
}

void TLogLeser::Abschluss(const std::vector<bool>& alteFlags)
{
  const auto n = static_cast<int32_t>(zeilen_);
  for (auto& k : m_.Kanaele) k->SetAnzahl(n);
  m_.Zeiten.resize(static_cast<size_t>(n));
  if (m_.Zeiten.capacity() > m_.Zeiten.size() + m_.Zeiten.size() / 4 + 4096)
    m_.Zeiten.shrink_to_fit();
  if (!(m_.ViewFrom < m_.ViewTo)) {
    m_.ViewFrom = 0;
    m_.ViewTo = n - 1;
  }

  // Columns 8 and 9 of some devices are reserved and hold nothing.
  if (m_.KanalAnzahl() >= 10 && m_.Kanal(8)->GetName() == "Res1" &&
      m_.Kanal(9)->GetName() == "Res2") {
    m_.DeleteKanal(9);
    m_.DeleteKanal(8);
  }

  m_.AktKanal = 0;
  if (static_cast<size_t>(m_.KanalAnzahl()) == alteFlags.size()) {
    for (size_t i = 0; i < alteFlags.size(); ++i) {
      m_.Angezeigt[i] = alteFlags[i];
      if (alteFlags[i]) m_.AktKanal = static_cast<int32_t>(i);
    }
  } else {
    m_.Angezeigt[0] = true;
  }
  if (m_.KanalAnzahl() == 0) m_.AktKanal = -1;  // no channel to be current

  try {
    m_.makestats(true, o_.Breite);
  } catch (const std::exception& e) {
    erg_.Meldungen.push_back(e.what());
  }
  m_.Geaendert = false;
}

}  // namespace

TLadeErgebnis LadeLog(TMessung& m, std::istream& in, int64_t dateigroesse,
                      const std::string& verzeichnis, const TLadeOptionen& o)
{
  return TLogLeser(m, in, dateigroesse, verzeichnis, o).Lies();
}

TLadeErgebnis LadeDatei(TMessung& m, const std::string& fileName, const TLadeOptionen& o)
{
  TLadeErgebnis erg;
  if (IstMehrpunktDatei(fileName)) {
    erg.Art = TLadeArt::Mehrpunkt;
    return erg;
  }
  if (IstQLGDatei(fileName)) {
    m.Dateiname = fileName;
    erg.Art = TLadeArt::QLG;  // that format is not read
    return erg;
  }
  // A file refused or not opened leaves the open measurement as it was, its name included,
  // so that saving still writes where it came from.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    erg.Art = TLadeArt::Ungueltig;
    erg.Meldungen.push_back(SprachtextMit(wDateiNichtOeffnen, {fileName, std::strerror(errno)}));
    return erg;
  }
  std::error_code fehler;
  const auto groesse = fs::file_size(fileName, fehler);
  erg = LadeLog(m, in, fehler ? 0 : static_cast<int64_t>(groesse),
                fs::path(fileName).parent_path().string(), o);
  if (erg.Art != TLadeArt::Ungueltig) m.Dateiname = fileName;
  return erg;
}
