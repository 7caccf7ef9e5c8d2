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
#include <limits>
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

// A decimal: `Ziffern` × 10^`Skala`.
struct TDezimal {
  uint64_t Ziffern = 0;
  int Skala = 0;
  int Stellen = 0;  // significant digits, trailing zeros not counted
};

// The digits of std::to_chars' scientific form ("-1.2345e-05"), of a float or a double.
template <typename T>
TDezimal Wissenschaftlich(T x, int stellen)
{
  char s[64];
  const auto r = stellen > 0
                     ? std::to_chars(s, s + sizeof s, x, std::chars_format::scientific, stellen - 1)
                     : std::to_chars(s, s + sizeof s, x, std::chars_format::scientific);
  const char* e = static_cast<const char*>(std::memchr(s, 'e', static_cast<size_t>(r.ptr - s)));
  TDezimal d;
  int n = 0;
  for (const char* c = s; c < e; ++c)
    if (*c >= '0' && *c <= '9') {
      d.Ziffern = d.Ziffern * 10 + static_cast<uint64_t>(*c - '0');
      ++n;
    }
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
  d.Skala = exponent - (n - 1);
  while (d.Ziffern != 0 && d.Ziffern % 10 == 0) {
    d.Ziffern /= 10;
    ++d.Skala;
  }
  for (uint64_t z = d.Ziffern; z != 0; z /= 10) ++d.Stellen;
  return d;
}

// The decimal written out without an exponent, which the reader would drop, and without
// trailing zeros: "-0,000123", "123,45", "1200".
void Positionell(std::string& out, bool minus, TDezimal d)
{
  while (d.Ziffern != 0 && d.Ziffern % 10 == 0) {
    d.Ziffern /= 10;
    ++d.Skala;
  }
  char z[24];
  const auto r = std::to_chars(z, z + sizeof z, d.Ziffern);
  const std::string_view ziffern(z, static_cast<size_t>(r.ptr - z));
  const int n = static_cast<int>(ziffern.size());
  const int exponent = n - 1 + d.Skala;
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

// Appends the decimal when the reader gets f back from it.
bool AppendWennGleich(std::string& out, bool minus, const TDezimal& d, float f)
{
  const size_t vorher = out.size();
  Positionell(out, minus, d);
  if (LiestGleich(std::string_view(out).substr(vorher), f)) return true;
  out.resize(vorher);
  return false;
}

// Whether a decimal of `stellen` significant digits may be read as the double m, whose first
// digit has the exponent `exponent`: it lies within half a unit of m's last place, so m scaled
// to that many digits (or one or two more) before the point is that close to an integer. A
// quick test, with room for its own rounding; what passes, std::to_chars decides.
bool NaheKurzerZahl(double m, int exponent, int stellen)
{
  static constexpr double Zehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // One more digit than needed: m's first digit may have an exponent one below the float's.
  const int k = stellen - exponent;
  if (k > 22 || k < -22) return true;
  const double y = k >= 0 ? m * Zehner[k] : m / Zehner[-k];
  return std::fabs(y - std::nearbyint(y)) <= y * 0x1p-50;
}

// A value whose fixed format reads back as another float: the fewest significant digits that
// read back as this one. std::to_chars' shortest text is the fewest that give f back directly;
// the reader goes through a double, though, where a text that lands on the midpoint between f
// and a neighbour goes to the even one. So a shorter text may give an even f back (the
// shortest text of the midpoint as a double), and the shortest may fail, rarely; then the
// next longer texts on either side of f are tried. Nine digits always read back.
void AppendKuerzest(std::string& out, double x)
{
  const float f = static_cast<float>(x);
  if (!std::isfinite(f)) {
    out += FormatFloat(Muster[Nachkomma(x)], x, ',');
    return;
  }
  const float a = std::fabs(f);
  const bool minus = std::signbit(f);
  const TDezimal kurz = Wissenschaftlich(a, 0);
  uint32_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  if (bits % 2 == 0 && kurz.Stellen > 1) {
    TDezimal best;
    const int exponent = kurz.Skala + kurz.Stellen - 1;
    for (const float nachbar :
         {std::nextafter(a, 0.0f), std::nextafter(a, std::numeric_limits<float>::max())}) {
      const double m = (static_cast<double>(a) + static_cast<double>(nachbar)) / 2;
      if (nachbar == a || !NaheKurzerZahl(m, exponent, kurz.Stellen - 1)) continue;
      const TDezimal mitte = Wissenschaftlich(m, 0);
      if (mitte.Stellen < kurz.Stellen && (best.Stellen == 0 || mitte.Stellen < best.Stellen)) {
        std::string t;
        if (AppendWennGleich(t, false, mitte, a)) best = mitte;
      }
    }
    if (best.Stellen > 0) {
      Positionell(out, minus, best);
      return;
    }
  }
  if (AppendWennGleich(out, minus, kurz, f)) return;
  for (int p = kurz.Stellen; p <= 9; ++p) {
    TDezimal d = Wissenschaftlich(a, p);
    TDezimal kleiner = d, groesser = d;
    // Either neighbour in the last place: one of them lies on the other side of f.
    for (int i = d.Stellen; i < p; ++i) {
      kleiner.Ziffern *= 10;
      --kleiner.Skala;
    }
    groesser = kleiner;
    --kleiner.Ziffern;
    ++groesser.Ziffern;
    for (const TDezimal& k : {d, kleiner, groesser})
      if (k.Ziffern > 0 && AppendWennGleich(out, minus, k, f)) return;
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

  // The temporary file goes, and with it every trace of a save that did not finish.
  const auto wegwerfen = [&] {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
  };
  struct TAbgebrochen {};
  const auto fortschritt = [&o](double anteil) {
    if (o.Fortschritt) o.Fortschritt(anteil);
    if (o.Abbrechen && o.Abbrechen()) throw TAbgebrochen{};
  };
  try {
    SchreibeLog(
        m, [&](std::string_view s) { SchreibeAlles(fd, s, fileName); }, fortschritt);
    if (gibtEs && ::fchmod(fd, alt.st_mode & 07777) != 0) Fehler(wNichtGeschrieben, fileName);
    if (::fsync(fd) != 0) Fehler(wNichtGeschrieben, fileName);
    const int r = ::close(fd);
    fd = -1;
    if (r != 0) Fehler(wNichtGeschrieben, fileName);
    if (::rename(temp.c_str(), ziel.c_str()) != 0) Fehler(wNichtErsetzt, fileName);
  } catch (const TAbgebrochen&) {
    wegwerfen();
    erg.Art = TSpeicherArt::Abgebrochen;
  } catch (const std::exception& e) {
    wegwerfen();
    erg.Art = TSpeicherArt::Fehler;
    erg.Meldung = e.what();
  }
  return erg;
}
