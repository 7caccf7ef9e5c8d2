#include "logschreiber.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "logleser.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t Portion = size_t(1) << 20;

// What the remark of a row consists of: recordings first, then comments, each in list order.
struct TAnmerkung {
  int32_t Position;
  const std::string* Text;
  bool Audio;
};

std::vector<TAnmerkung> Anmerkungen(const TMessung& m, std::vector<std::string>& namen)
{
  const auto anzahl = static_cast<int64_t>(m.Zeiten.size());
  namen.clear();
  namen.reserve(m.Audiodateien.size());
  for (const auto& w : m.Audiodateien) {
    const size_t t = w->Dateiname.find_last_of('/');
    namen.push_back(t == std::string::npos ? w->Dateiname : w->Dateiname.substr(t + 1));
  }
  std::vector<TAnmerkung> a;
  for (size_t i = 0; i < m.Audiodateien.size(); ++i) {
    const int32_t p = m.Audiodateien[i]->Startindex;
    if (p >= 0 && p < anzahl) a.push_back({p, &namen[i], true});
  }
  for (const auto& k : m.Kommentare)
    if (k.Position >= 0 && k.Position < anzahl && !k.Text.empty())
      a.push_back({k.Position, &k.Text, false});
  std::stable_sort(a.begin(), a.end(), [](const TAnmerkung& x, const TAnmerkung& y) {
    return x.Position < y.Position || (x.Position == y.Position && x.Audio && !y.Audio);
  });
  return a;
}

void Ziffern(char* ziel, int stellen, int wert)
{
  for (int i = stellen - 1; i >= 0; --i) {
    ziel[i] = static_cast<char>('0' + wert % 10);
    wert /= 10;
  }
}

[[noreturn]] void Fehler(TWord was, const std::string& datei)
{
  const int grund = errno;
  throw std::runtime_error(SprachtextMit(was, {datei, std::strerror(grund)}));
}

void SchreibeAlles(int fd, std::string_view s, const std::string& datei)
{
  while (!s.empty()) {
    const ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fehler(wNichtGeschrieben, datei);
    s.remove_prefix(static_cast<size_t>(n));
  }
}

constexpr double Faktor[] = {1, 10, 100, 1000};
const char* const Muster[] = {"0000", "000.0", "00.00", "0.000"};

// Decimals of the fixed format; the integer part has at least 4 - d digits. Negatives take
// the first format.
int Nachkomma(double x)
{
  return x < 10 ? 3 : x < 100 ? 2 : x < 1000 ? 1 : 0;
}

// What the reader makes of a text: ParseZahl, stored as a sample.
bool LiestGleich(std::string_view text, float f)
{
  return static_cast<float>(ParseZahl(text)) == f;
}

// Decimal digits (no trailing zeros) and the exponent of the first one, written out without an
// exponent, which the reader would drop: "-0,000123", "123,45", "1200".
void Positionell(std::string& out, bool minus, std::string_view ziffern, int exponent)
{
  const int n = static_cast<int>(ziffern.size());
  if (minus) out += '-';
  if (exponent < 0) {
    out += "0,";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += ziffern;
  } else if (exponent + 1 >= n) {
    out += ziffern;
    out.append(static_cast<size_t>(exponent + 1 - n), '0');
  } else {
    out.append(ziffern.substr(0, static_cast<size_t>(exponent + 1)));
    out += ',';
    out.append(ziffern.substr(static_cast<size_t>(exponent + 1)));
  }
}

// f in `stellen` significant digits (0: as few as read back as f alone, std::to_chars'
// shortest), positional; false when the text does not read back as f.
bool Signifikant(std::string& out, float f, int stellen)
{
  char s[64];
  const auto r = stellen > 0
                     ? std::to_chars(s, s + sizeof s, f, std::chars_format::scientific, stellen - 1)
                     : std::to_chars(s, s + sizeof s, f, std::chars_format::scientific);
  if (r.ec != std::errc()) return false;
  const std::string_view t(s, static_cast<size_t>(r.ptr - s));  // "-1.2345e-05"
  const size_t e = t.find('e');
  if (e == std::string_view::npos) return false;
  const bool minus = t[0] == '-';
  char ziffern[16];
  size_t n = 0;
  for (size_t i = minus ? 1 : 0; i < e; ++i)
    if (t[i] != '.' && n < sizeof ziffern) ziffern[n++] = t[i];
  while (n > 1 && ziffern[n - 1] == '0') --n;
  int exponent = 0;
  std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponent);
  const size_t vorher = out.size();
  Positionell(out, minus, std::string_view(ziffern, n), exponent);
  if (LiestGleich(std::string_view(out).substr(vorher), f)) return true;
  out.resize(vorher);
  return false;
}

// A value whose fixed format reads back as another float: the fewest significant digits that
// read back as this one. std::to_chars' shortest text does by itself; as the reader goes
// through a double, every text is checked against it, and longer ones stand in should it ever
// round differently. Nine digits always read back.
void AppendKuerzest(std::string& out, double x)
{
  const float f = static_cast<float>(x);
  if (std::isfinite(f)) {
    if (Signifikant(out, f, 0)) return;
    for (int p = 1; p <= 9; ++p)
      if (Signifikant(out, f, p)) return;
  }
  out += FormatFloat(Muster[Nachkomma(x)], x, ',');
}

// x in the fixed format of its size. Pruefen: only when the text reads back as the same
// float; else false, and nothing is appended.
template <bool Pruefen>
bool AppendFest(std::string& out, double x)
{
  const int d = Nachkomma(x);
  const double a = std::fabs(x);
  const double y = a * Faktor[d];
  // Samples are floats, so a·10^d is exact and rounding it is the pattern's rounding; anything
  // else (huge, not finite, not a float) goes the general way.
  if (!(y < 4.5e15) || std::fma(a, Faktor[d], -y) != 0.0) {
    const std::string s = FormatFloat(Muster[d], x, ',');
    if (Pruefen && !LiestGleich(s, static_cast<float>(x))) return false;
    out += s;
    return true;
  }
  const double gerundet = std::round(y);
  // The reader divides the digits by 10^d as well; a meter's value comes back as it was.
  if (Pruefen && gerundet != y && static_cast<float>(gerundet / Faktor[d]) != static_cast<float>(a))
    return false;
  uint64_t r = static_cast<uint64_t>(gerundet);
  char buf[32];
  char* e = buf + sizeof buf;
  char* p = e;
  if (d > 0) {
    for (int i = 0; i < d; ++i) {
      *--p = static_cast<char>('0' + r % 10);
      r /= 10;
    }
    *--p = ',';
  }
  const char* ganz = p;
  do {
    *--p = static_cast<char>('0' + r % 10);
    r /= 10;
  } while (r);
  while (ganz - p < 4 - d) *--p = '0';
  if (std::signbit(x) && x != 0) *--p = '-';
  out.append(p, static_cast<size_t>(e - p));
  return true;
}

}  // namespace

void AppendFestformat(std::string& out, double x)
{
  AppendFest<false>(out, x);
}

void AppendWert(std::string& out, double x)
{
  if (!AppendFest<true>(out, x)) AppendKuerzest(out, x);
}

std::string WertText(double x)
{
  std::string s;
  AppendWert(s, x);
  return s;
}

void AppendZeitstempel(std::string& out, TDateTime t)
{
  const TDatumZeit d = DecodeDateTime(t);
  if (d.Jahr < 0 || d.Jahr > 9999) {
    AppendDateTime(out, "dd.mm.yyyy hh:nn:ss,zzz", t);
    return;
  }
  char b[] = "dd.mm.yyyy hh:nn:ss,zzz";
  Ziffern(b, 2, d.Tag);
  Ziffern(b + 3, 2, d.Monat);
  Ziffern(b + 6, 4, d.Jahr);
  Ziffern(b + 11, 2, d.Stunde);
  Ziffern(b + 14, 2, d.Minute);
  Ziffern(b + 17, 2, d.Sekunde);
  Ziffern(b + 20, 3, d.MSek);
  out.append(b, sizeof b - 1);
}

void SchreibeLog(const TMessung& m, const std::function<void(std::string_view)>& ausgabe,
                 const std::function<void(double)>& fortschritt)
{
  std::string buf;
  // A megabyte at a time, less for a small log.
  buf.reserve(std::min(Portion + 65536, 4096 + m.Zeiten.size() * (32 + 12 * m.Kanaele.size())));
  for (const auto& k : m.Kanaele) buf += k->EinheitCode;
  buf += m.Spitzenmodus == 1 ? "p Date;" : "r Date;";
  for (const auto& k : m.Kanaele) {
    buf += '"';
    for (char c : k->Name) {
      buf += c;
      if (c == '"') buf += '"';  // so that the reader gets the name back
    }
    buf += "\";";
  }
  buf += "User\n";

  std::vector<std::string> namen;
  const std::vector<TAnmerkung> anm = Anmerkungen(m, namen);
  size_t a = 0;
  const size_t anzahl = m.Zeiten.size();
  for (size_t i = 0; i < anzahl; ++i) {
    AppendZeitstempel(buf, m.Zeiten[i]);
    buf += ';';
    bool markiert = false;
    for (const auto& k : m.Kanaele) {
      AppendWert(buf, i < k->Werte.size() ? static_cast<double>(k->Werte[i]) : 0.0);
      buf += ';';
      markiert = markiert || (i < k->Marken.size() && k->Marken[i] != 0);
    }
    const size_t vorher = buf.size();
    for (; a < anm.size() && anm[a].Position == static_cast<int64_t>(i); ++a) {
      if (anm[a].Audio) buf += 'A';
      buf += *anm[a].Text;
    }
    // A row the device flagged keeps its flag when nothing else is to be said about it.
    if (markiert && buf.size() == vorher) buf += 'E';
    buf += '\n';
    if (buf.size() >= Portion) {
      ausgabe(buf);
      buf.clear();
    }
    if (i % 5000 == 4999 && fortschritt)
      fortschritt(static_cast<double>(i) / static_cast<double>(anzahl));
  }

  for (size_t c = 0; c < m.Kanaele.size(); ++c)
    buf += "#C" + std::to_string(c) + " " + m.Kanaele[c]->FlankenkritText() + "\n";
  buf += "#R" + std::to_string(m.ViewFrom) + " " + std::to_string(m.ViewTo) + "\n";
  buf += "#T" + m.Titel + "\n";
  ausgabe(buf);
}

std::string LogText(const TMessung& m)
{
  std::string text;
  SchreibeLog(m, [&](std::string_view s) { text.append(s); });
  return text;
}

TSpeicherErgebnis SpeichereDatei(const TMessung& m, const std::string& fileName,
                                 const TSpeicherOptionen& o)
{
  TSpeicherErgebnis erg;
  if (m.ViewFrom == m.ViewTo) {
    erg.Art = TSpeicherArt::LeererBereich;
    return erg;
  }
  if (IstQLGDatei(fileName)) {
    erg.Art = TSpeicherArt::QLG;  // that format is not written
    return erg;
  }

  // Through a link, replace the file it names, not the link.
  fs::path ziel(fileName);
  std::error_code ec;
  if (fs::is_symlink(ziel, ec)) {
    const fs::path echt = fs::canonical(ziel, ec);
    if (!ec) ziel = echt;
  }
  const fs::path verzeichnis = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  struct stat alt {};
  const bool gibtEs = ::stat(ziel.c_str(), &alt) == 0;

  std::string temp;
  int fd = -1;
  std::mt19937 zufall(std::random_device{}());
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    char kennung[16];
    std::snprintf(kennung, sizeof kennung, "%08x", static_cast<unsigned>(zufall()));
    temp = (verzeichnis / ("." + ziel.filename().string() + "." + kennung + ".tmp")).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int grund = errno;
    erg.Art = TSpeicherArt::Fehler;
    erg.Meldung = SprachtextMit(wKeineDateiAnlegen, {verzeichnis.string(), std::strerror(grund)});
    return erg;
  }

  try {
    SchreibeLog(
        m, [&](std::string_view s) { SchreibeAlles(fd, s, fileName); }, o.Fortschritt);
    if (gibtEs && ::fchmod(fd, alt.st_mode & 07777) != 0) Fehler(wNichtGeschrieben, fileName);
    if (::fsync(fd) != 0) Fehler(wNichtGeschrieben, fileName);
    const int r = ::close(fd);
    fd = -1;
    if (r != 0) Fehler(wNichtGeschrieben, fileName);
    if (::rename(temp.c_str(), ziel.c_str()) != 0) Fehler(wNichtErsetzt, fileName);
  } catch (const std::exception& e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    erg.Art = TSpeicherArt::Fehler;
    erg.Meldung = e.what();
  }
  return erg;
}
