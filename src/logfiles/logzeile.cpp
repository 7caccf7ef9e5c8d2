// The log reader's line parser: a data line's items, its time, its values and its remark, and
// the "#" records.

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "delimited.h"
#include "logleserkern.h"
#include "riff.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace logleser {

namespace {

#if !defined(__SSE2__)
// The characters that end an item of a data line: blanks, control characters and ";".
constexpr std::array<bool, 256> Trenner()
{
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = c <= ' ' || c == ';';
  return t;
}
constexpr std::array<bool, 256> IstTrenner = Trenner();
#endif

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

// The end of the last ".wav" (any case) that ends before `ende`; npos when there is none.
size_t WavVor(std::string_view s, size_t ende)
{
  for (size_t e = std::min(ende, s.size()); e-- > 4;)
    if (s[e - 4] == '.' && (s[e - 3] | 0x20) == 'w' && (s[e - 2] | 0x20) == 'a' &&
        (s[e - 1] | 0x20) == 'v')
      return e;
  return std::string_view::npos;
}

}  // namespace

TNebendateien::TNebendateien(const std::string& verzeichnis)
    : ordner_(verzeichnis.empty() ? fs::path(".") : fs::path(verzeichnis))
{
}

bool TNebendateien::Gibt(const std::string& name)
{
  std::call_once(einmal_, [this] { Auflisten(); });
  if (gelistet_) return namen_.count(name) != 0;
  return Erlaubt(ordner_ / name);  // a directory that cannot be listed: ask for the one name
}

bool TNebendateien::Erlaubt(const fs::path& pfad)
{
  std::error_code fehler;
  const fs::file_status art = fs::symlink_status(pfad, fehler);
  if (fs::is_regular_file(art)) return true;
  if (!fs::is_symlink(art)) return false;
  // A link counts when it ends at a regular file in the log's own directory.
  const fs::path ziel = fs::canonical(pfad, fehler);
  if (fehler || !fs::is_regular_file(fs::status(ziel, fehler))) return false;
  return !echterOrdner_.empty() && ziel.parent_path() == echterOrdner_;
}

void TNebendateien::Auflisten()
{
  std::error_code echt, fehler;
  echterOrdner_ = fs::canonical(ordner_, echt);  // read by every worker afterwards
  fs::directory_iterator it(ordner_, fehler);
  for (; !fehler && it != fs::directory_iterator(); it.increment(fehler))
    if (Erlaubt(it->path())) namen_.insert(it->path().filename().string());
  std::error_code gibtEs;
  gelistet_ = !fehler || !fs::is_directory(ordner_, gibtEs);  // no directory: no files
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
    if (zeilen_ % 5000 == 4999) {
      if (fortschritt_) fortschritt_(static_cast<double>(zeilen_) / static_cast<double>(cap_));
      if (Abbruch()) return false;
    }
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

}  // namespace logleser
