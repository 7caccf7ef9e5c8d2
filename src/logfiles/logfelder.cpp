// The fields of a log: values, time stamps, and what a file name says about its kind.

#include <charconv>
#include <cstdint>
#include <string>

#include "logleser.h"
#include "sprache.h"
#include "zahlformat.h"

namespace {

// The integer of `laenge` characters from `pos` (a shorter text gives fewer, or none).
int32_t FeldZahl(std::string_view s, size_t pos, size_t laenge)
{
  const std::string_view teil = pos < s.size() ? s.substr(pos, laenge) : std::string_view();
  int32_t v = 0;
  bool ziffern = !teil.empty();
  for (char c : teil) {
    if (c < '0' || c > '9') {
      ziffern = false;
      break;
    }
    v = v * 10 + (c - '0');
  }
  return ziffern ? v : StrToInt(teil);  // blanks, signs and errors as the integer reader has them
}

}  // namespace

std::string DateiEndung(const std::string& fileName)
{
  const size_t punkt = fileName.find_last_of("./");
  if (punkt == std::string::npos || fileName[punkt] != '.') return {};
  std::string e = fileName.substr(punkt);
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return e;
}

bool IstMehrpunktDatei(const std::string& fileName)
{
  const std::string e = DateiEndung(fileName);
  return e.size() >= 4 && e.compare(2, 2, "PM") == 0;
}

bool IstQLGDatei(const std::string& fileName)
{
  return DateiEndung(fileName) == ".QLG";
}

double ParseZahl(std::string_view text)
{
  // Most values are short decimals: up to 2^53 with at most 22 decimals, m / 10^k is the
  // correctly rounded value, the same that the general conversion gives.
  static constexpr double Zehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  uint64_t m = 0;
  int stellen = 0, nachkomma = -1;
  bool minus = false, einfach = true;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      m = m * 10 + static_cast<uint64_t>(c - '0');
      ++stellen;
      if (nachkomma >= 0) ++nachkomma;
      if (m > (uint64_t(1) << 53) || nachkomma > 22) {
        einfach = false;
        break;
      }
    } else if (c == ',' || c == '.') {
      if (nachkomma >= 0) {
        einfach = false;
        break;
      }
      nachkomma = 0;
    } else if (c == '-') {
      if (minus || stellen > 0 || nachkomma >= 0) {
        einfach = false;
        break;
      }
      minus = true;
    }
  }
  if (einfach) {
    if (stellen == 0) return 0;
    const double v = static_cast<double>(m) / Zehner[nachkomma > 0 ? nachkomma : 0];
    return minus ? -v : v;
  }

  char kurz[64];
  std::string lang;
  char* p = kurz;
  if (text.size() > sizeof kurz) {
    lang.resize(text.size());
    p = lang.data();
  }
  size_t n = 0;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-') p[n++] = c == ',' ? '.' : c;
  double v = 0;
  const auto r = std::from_chars(p, p + n, v);
  if (n == 0 || r.ec != std::errc() || r.ptr != p + n) return 0;
  return v;
}

TDateTime ParseDatumZeit(std::string_view datum, std::string_view zeit)
{
  TDatumZeit d;
  d.Tag = FeldZahl(datum, 0, 2);
  d.Monat = FeldZahl(datum, 3, 2);
  d.Jahr = FeldZahl(datum, 6, 4);
  d.Stunde = FeldZahl(zeit, 0, 2);
  d.Minute = FeldZahl(zeit, 3, 2);
  d.Sekunde = FeldZahl(zeit, 6, 2);
  d.MSek = FeldZahl(zeit, 9, 1) * 100;  // one character: a digit or an error
  return EncodeDateTime(d);
}

std::string FensterTitel(const TMessung& m)
{
  std::string t = "ZYV: " + m.Dateiname;
  if (m.Spitzenmodus == 1) t += " (" + Sprachtext(wspitzenwert) + ")";
  return t;
}
