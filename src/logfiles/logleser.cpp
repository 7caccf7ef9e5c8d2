#include "logleser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "blocklauf.h"
#include "delimited.h"
#include "parallel.h"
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

// Where the next separator (a blank, a control character or ";") of s[j..len) is; len when none.
// Sixteen characters at a time: a loop per character mispredicts at the end of every item.
size_t NaechsterTrenner(const char* s, size_t j, size_t len)
{
#if defined(__SSE2__)
  const __m128i semikolon = _mm_set1_epi8(';'), blank = _mm_set1_epi8(' ');
  auto trenner = [&](const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i klein = _mm_cmpeq_epi8(_mm_min_epu8(v, blank), v);  // unsigned v <= ' '
    return _mm_movemask_epi8(_mm_or_si128(klein, _mm_cmpeq_epi8(v, semikolon)));
  };
  for (; j + 16 <= len; j += 16)
    if (const int m = trenner(s + j)) return j + static_cast<size_t>(__builtin_ctz(m));
  if (j >= len) return len;
  char rest[16];  // the last few characters, the rest of the 16 taken as separators
  std::memset(rest, ';', sizeof rest);
  std::memcpy(rest, s + j, len - j);
  return j + static_cast<size_t>(__builtin_ctz(trenner(rest)));
#else
  while (j < len && !IstTrenner[static_cast<unsigned char>(s[j])]) ++j;
  return j;
#endif
}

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
// lead outside the directory and a FIFO would block, so only regular files count. One listing
// serves every worker of a read.
class TNebendateien {
 public:
  explicit TNebendateien(const std::string& verzeichnis)
      : ordner_(verzeichnis.empty() ? fs::path(".") : fs::path(verzeichnis))
  {
  }

  bool Gibt(const std::string& name)
  {
    std::call_once(einmal_, [this] { Auflisten(); });
    if (gelistet_) return namen_.count(name) != 0;
    std::error_code fehler;  // a directory that cannot be listed: ask for the one name
    return fs::is_regular_file(fs::symlink_status(ordner_ / name, fehler));
  }

 private:
  void Auflisten()
  {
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
  std::once_flag einmal_;
  bool gelistet_ = false;
  std::unordered_set<std::string> namen_;
};

// Blocks of a megabyte, smaller for a small file.
size_t Blockgroesse(int64_t groesse)
{
  constexpr int64_t mb = int64_t(1) << 20;
  return static_cast<size_t>(groesse <= 0 ? mb : std::clamp<int64_t>(groesse + 1, 4096, mb));
}

// A block of whole lines of a big log and what a worker thread read from it.
struct TTeil {
  std::string Text;
  int64_t Verbraucht = 0;  // bytes of the stream up to the block's end
  TMessung Daten{1};       // the block's rows: times, values, markers, comments, recordings
  int64_t Zeilen = 0;      // rows read, numbered from 0 in the block
  // "#" records, read when the block is taken over, after the rows before them.
  struct TSatz {
    size_t Pos, Laenge;
    int64_t Zeilen;
  };
  std::vector<TSatz> Saetze;
  size_t Halt = std::string::npos;  // where the line starts that ended the worker's reading
};

// A block's reader asks for no progress and no statistics.
const TLadeOptionen KeineOptionen{};

// Where the taking over of a block stands.
struct TUebernahme {
  int64_t Zeile = 0;  // the block's next row
  size_t Kommentar = 0, Audio = 0;
};

class TLogLeser {
 public:
  TLogLeser(TMessung& m, std::istream& in, int64_t groesse, const std::string& verzeichnis,
            const TLadeOptionen& o)
      : m_(m),
        leser_(std::in_place, in, Blockgroesse(groesse), MaxZeilenLaenge),
        groesse_(std::max<int64_t>(groesse, 0)),
        verzeichnis_(verzeichnis),
        eigeneDateien_(std::in_place, verzeichnis),
        nebendateien_(*eigeneDateien_),
        o_(o),
        fortschritt_(o.Fortschritt)
  {
  }

  TLadeErgebnis Lies();

  // The lines of a block, read on a worker thread into the block's own measurement.
  static void LiesTeil(TTeil& t, int32_t n, const std::string& verzeichnis,
                       TNebendateien& dateien);

 private:
  TLogLeser(TTeil& t, int32_t n, const std::string& verzeichnis, TNebendateien& dateien);
  bool Kopf(std::string_view kopf);
  void Zeilen();
  bool Verarbeite(std::string_view zeile, bool zuLang = false);
  void ZeilenParallel(unsigned helfer);
  bool Uebernimm(TTeil& t);
  bool Anhaengen(TTeil& t, TUebernahme& u, int64_t bis);
  bool Zeile(std::string_view zeile);
  bool Vormerken(std::string_view zeile);
  bool Satz(std::string_view zeile);
  void Bemerkung(TDateTime t);
  void Audio(std::string_view bemerkung, TDateTime t);
  void Teile(std::string_view zeile);
  TDateTime Zeitpunkt(std::string_view datum, std::string_view zeit);
  void Kapazitaet(size_t laenge, bool raute, int64_t zeilen);
  void MachePlatz(int64_t zeilen);
  void Abschluss(const std::vector<bool>& alteFlags);

  TMessung& m_;
  std::optional<TZeilenleser> leser_;  // none in a block's reader
  int64_t groesse_;
  std::string verzeichnis_;
  std::optional<TNebendateien> eigeneDateien_;  // none in a block's reader
  TNebendateien& nebendateien_;
  const TLadeOptionen& o_;
  std::function<void(double)> fortschritt_;
  TTeil* teil_ = nullptr;  // a block's reader: the rows are counted when the block is taken over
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
  if (leser_->Naechste(z)) kopf.assign(z);
  gelesen_ = static_cast<int64_t>(kopf.size());
  if (!Kopf(kopf)) {
    erg_.Art = TLadeArt::Ungueltig;
    return std::move(erg_);
  }
  unsigned helfer = 0;  // a small log is read on this thread alone
  if (groesse_ >= o_.ParallelAb) helfer = o_.Helfer > 0 ? o_.Helfer : Kerne() > 1 ? Kerne() : 0;
  if (helfer > 0)
    ZeilenParallel(helfer);
  else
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
    MachePlatz(0);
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
  if (fortschritt_) fortschritt_(0.0);
  std::string_view zeile;
  while (leser_->Naechste(zeile))
    if (!Verarbeite(zeile, leser_->ZuLang())) break;
}

// One line after the header with its messages; false ends reading. `zuLang`: the line is
// longer than MaxZeilenLaenge, and `zeile` its first part only.
bool TLogLeser::Verarbeite(std::string_view zeile, bool zuLang)
{
  if (zuLang) {
    erg_.Meldungen.push_back(ZuLangMeldung(zeilen_, zeile));
    return false;
  }
  try {
    return Zeile(zeile);
  } catch (const std::exception& e) {
    erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::to_string(zeilen_) + "\r\n" +
                             Zitat(zeile));
    return false;
  }
}

// One line after the header; false ends reading.
bool TLogLeser::Zeile(std::string_view zeile)
{
  const bool raute = !zeile.empty() && zeile[0] == '#';
  if (!teil_) {  // a block's rows are counted, and room made for them, when it is taken over
    // The bytes actually taken: a count of two per line end would make every estimate for
    // LF-ended logs a little short, and the last rows would then copy all arrays.
    gelesen_ = static_cast<int64_t>(leser_->Verbraucht());
    if (gelesen_ > groesse_) groesse_ = gelesen_;
    Kapazitaet(zeile.size(), raute, zeilen_);
    if (zeilen_ >= cap_) return false;  // no more sample indices
    if (zeilen_ % 5000 == 4999 && fortschritt_)
      fortschritt_(static_cast<double>(zeilen_) / static_cast<double>(cap_));
  }

  if (raute && zeile.size() >= 2) return teil_ ? Vormerken(zeile) : Satz(zeile);
  if (zeile.find(',') == std::string_view::npos) return true;

  Teile(zeile);
  const auto anzahl = static_cast<int64_t>(anzahl_);
  if (!IstZiffer(zeile[0]) || anzahl - 2 < n_) return false;

  const TDateTime t = Zeitpunkt(teile_[0], teile_[1]);
  if (!teil_) {  // a block does not know the log's first row: checked when it is taken over
    const TDateTime erste = zeilen_ > 0 ? m_.Zeiten[0] : t;
    if (t < erste - 0.01 || t > erste + 1000) return false;
  }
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
      const size_t j = NaechsterTrenner(text.data(), i, len);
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
// `zeilen`: the rows the arrays hold once this line (or block) is in.
void TLogLeser::Kapazitaet(size_t laenge, bool raute, int64_t zeilen)
{
  int64_t est = 0;
  if (groesse_ > 0 && zeilen > 100 && gelesen_ > 100)
    est = NaechsteGanzzahl64(static_cast<double>(zeilen) / static_cast<double>(gelesen_) *
                             static_cast<double>(groesse_));
  else if (laenge > 40 && !raute)
    est = groesse_ / static_cast<int64_t>(laenge + 2);
  if (est > cap_ || zeilen >= cap_ - 1) {
    int64_t neu = cap_;
    if (gelesen_ != 0 && zeilen != 0 && groesse_ != 0)
      neu = std::max(neu, NaechsteGanzzahl64(static_cast<double>(groesse_) /
                                             (static_cast<double>(gelesen_) / zeilen)));
    neu = std::max(neu, est);
    if (zeilen >= neu) neu = std::max(NaechsteGanzzahl64((neu - 1) * 1.5), zeilen + 1);
    cap_ = std::min(neu, MaxZeilen);
  }
  MachePlatz(zeilen);
}

void TLogLeser::MachePlatz(int64_t zeilen)
{
  // The arrays hold the rows read so far and reserve room for cap_ rows: room never written
  // costs no memory, and growing copies only the rows read. Room is made early, while there
  // is little to copy, or once the rows fill it, so that an estimate exceeded late by a few
  // rows does not copy everything. A little slack, as the estimate creeps while reading.
  const auto n = static_cast<size_t>(cap_);
  const size_t hat = m_.Zeiten.capacity();
  const auto z = static_cast<size_t>(zeilen);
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

// Reading on all cores. The calling thread reads blocks of whole lines; worker threads read
// each block with the same per-line functions as above into the block's own measurement, but
// leave the "#" records and the time window to the calling thread, which takes the blocks over
// in order: the rows appended to the final arrays (never two halves merged at the end, which
// would hold all the data twice), the records and the line that ended a worker's reading read
// there as the sequential reader reads them. So rows, messages and every end of reading are
// those of Zeilen().

TLogLeser::TLogLeser(TTeil& t, int32_t n, const std::string& verzeichnis,
                     TNebendateien& dateien)
    : m_(t.Daten), groesse_(0), verzeichnis_(verzeichnis), nebendateien_(dateien),
      o_(KeineOptionen), teil_(&t)
{
  n_ = n;
  for (int32_t i = 0; i < n; ++i) {
    m_.Kanaele.push_back(std::make_unique<TKanal>(std::string(), '_'));
    kanaele_.push_back(m_.Kanaele.back().get());
  }
}

void TLogLeser::LiesTeil(TTeil& t, int32_t n, const std::string& verzeichnis,
                         TNebendateien& dateien)
{
  TLogLeser leser(t, n, verzeichnis, dateien);
  TTextZeilen zeilen(t.Text);
  std::string_view zeile;
  for (size_t pos = 0; zeilen.Naechste(zeile); pos = zeilen.Position()) {
    bool weiter = zeile.size() <= MaxZeilenLaenge;
    try {
      weiter = weiter && leser.Zeile(zeile);
    } catch (const std::exception&) {
      weiter = false;  // the calling thread reads this line again, with its message
    }
    if (!weiter) {
      t.Halt = pos;
      break;
    }
  }
  t.Zeilen = leser.zeilen_;
}

// A "#" record in a block: read when the block is taken over.
bool TLogLeser::Vormerken(std::string_view zeile)
{
  teil_->Saetze.push_back(
      {static_cast<size_t>(zeile.data() - teil_->Text.data()), zeile.size(), zeilen_});
  return true;
}

void TLogLeser::ZeilenParallel(unsigned helfer)
{
  // Only this thread reports progress, by the bytes taken over: it only grows.
  const std::function<void(double)> fortschritt = std::move(fortschritt_);
  fortschritt_ = nullptr;
  if (fortschritt) fortschritt(0.0);
  double gemeldet = 0;
  const size_t blockgroesse = std::max<size_t>(o_.Blockgroesse, 1);
  BlockLauf<TTeil>(
      helfer, helfer + 2,
      [&]() -> std::unique_ptr<TTeil> {
        auto t = std::make_unique<TTeil>();
        if (!leser_->Block(t->Text, blockgroesse)) return nullptr;
        t->Verbraucht = static_cast<int64_t>(leser_->Verbraucht());
        return t;
      },
      [n = n_, &verzeichnis = verzeichnis_, &dateien = nebendateien_](TTeil& t) {
        LiesTeil(t, n, verzeichnis, dateien);
      },
      [&](TTeil& t) {
        bool weiter = false;
        try {
          weiter = Uebernimm(t);
        } catch (const std::exception& e) {  // no room for the rows
          erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::to_string(zeilen_));
        }
        const double anteil =
            groesse_ > 0 ? std::min(1.0, static_cast<double>(t.Verbraucht) / groesse_) : 0.0;
        if (fortschritt && anteil > gemeldet) fortschritt(gemeldet = anteil);
        return weiter;
      });
}

// Takes over a block read by a worker; false ends reading.
bool TLogLeser::Uebernimm(TTeil& t)
{
  gelesen_ = t.Verbraucht;
  if (gelesen_ > groesse_) groesse_ = gelesen_;
  Kapazitaet(0, true, zeilen_ + t.Zeilen);
  TUebernahme u;
  for (const TTeil::TSatz& satz : t.Saetze) {
    if (!Anhaengen(t, u, satz.Zeilen)) return false;
    if (!Verarbeite(std::string_view(t.Text).substr(satz.Pos, satz.Laenge))) return false;
  }
  if (!Anhaengen(t, u, t.Zeilen)) return false;
  if (t.Halt == std::string::npos) return true;
  // The line that ended the worker's reading, and (should it not end reading here) the rest
  // of the block, as the sequential reader reads them.
  TTextZeilen rest(t.Text, t.Halt);
  std::string_view zeile;
  while (rest.Naechste(zeile))
    if (!Verarbeite(zeile, zeile.size() > MaxZeilenLaenge)) return false;
  return true;
}

// Appends the block's rows up to `bis` with their comments and recordings, after the time
// window check of the sequential reader; false when a row ends reading.
bool TLogLeser::Anhaengen(TTeil& t, TUebernahme& u, int64_t bis)
{
  const std::vector<TDateTime>& zeiten = t.Daten.Zeiten;
  const int64_t von = u.Zeile;
  const auto z = [&](int64_t i) { return zeiten[static_cast<size_t>(i)]; };
  const TDateTime erste = zeilen_ > 0 ? m_.Zeiten[0] : von < bis ? z(von) : 0;
  int64_t e = std::min(bis, von + (MaxZeilen - zeilen_));  // no more sample indices
  for (int64_t i = von; i < e; ++i)
    if (z(i) < erste - 0.01 || z(i) > erste + 1000) {
      e = i;
      break;
    }
  const auto a = static_cast<ptrdiff_t>(von), b = static_cast<ptrdiff_t>(e);
  m_.Zeiten.insert(m_.Zeiten.end(), zeiten.begin() + a, zeiten.begin() + b);
  for (size_t k = 0; k < kanaele_.size(); ++k) {
    const TKanal& q = *t.Daten.Kanaele[k];
    kanaele_[k]->Werte.insert(kanaele_[k]->Werte.end(), q.Werte.begin() + a, q.Werte.begin() + b);
    kanaele_[k]->Marken.insert(kanaele_[k]->Marken.end(), q.Marken.begin() + a,
                               q.Marken.begin() + b);
  }
  const int64_t versatz = zeilen_ - von;
  std::vector<TDispKommentar>& kommentare = t.Daten.Kommentare;
  for (; u.Kommentar < kommentare.size() && kommentare[u.Kommentar].Position < e; ++u.Kommentar) {
    m_.Kommentare.push_back(std::move(kommentare[u.Kommentar]));
    m_.Kommentare.back().Position += static_cast<int32_t>(versatz);
  }
  auto& audio = t.Daten.Audiodateien;
  for (; u.Audio < audio.size() && audio[u.Audio]->Startindex < e; ++u.Audio) {
    audio[u.Audio]->Startindex += static_cast<int32_t>(versatz);
    m_.Audiodateien.push_back(std::move(audio[u.Audio]));
  }
  zeilen_ += e - von;
  u.Zeile = e;
  return e == bis;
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
