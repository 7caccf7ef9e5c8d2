/*
 * Turns doubles into decimal text and text into numbers. FestkommaBetrag rounds a magnitude,
 * halves away from zero, to a '.'-separated text, and FormatFloat, FormatFixed and PasFormat add
 * sign, padding and the caller's separator around it. The parsers accept a text only when all of
 * it is a number.
 */
#include "zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "sprache.h"

namespace {

constexpr double Zehnerpotenz[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether |x| × 10^n lies exactly halfway between two integers: x = m·2^e with m odd and
// e = −(n+1), because x·10^n·2 = m·5^n·2^(e+n+1) is then an odd integer.
bool IstGenauMitte(double a, int n)
{
  if (a == 0 || !std::isfinite(a)) return false;
  int ex = 0;
  // frexp gives f in [0.5, 1); times 2^53 it is the exact integer mantissa, whose trailing zero
  // bits are stripped to make it odd. Example: 0.125 with n = 2 ends at m = 1, e = −3 = −(2+1), a
  // tie (12.5).
  const double f = std::frexp(a, &ex);
  auto m = static_cast<uint64_t>(std::ldexp(f, 53));
  int e = ex - 53;
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }
  return e == -(n + 1);
}

void ZifferntextMitKomma(uint64_t v, int n, std::string& out)
{
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string_view ziffern(buf, static_cast<size_t>(res.ptr - buf));
  if (n == 0) {
    out.assign(ziffern);
    return;
  }
  const size_t nn = static_cast<size_t>(n);
  // Example: v = 12345, n = 2 gives "123.45"; v = 5, n = 3 gives "0.005".
  if (ziffern.size() <= nn) {
    out.assign("0.");
    out.append(nn - ziffern.size(), '0');
    out.append(ziffern);
  } else {
    out.assign(ziffern.substr(0, ziffern.size() - nn));
    out += '.';
    out.append(ziffern.substr(ziffern.size() - nn));
  }
}

std::string Ersetze(std::string s, char von, char nach)
{
  if (von != nach)
    for (char& c : s)
      if (c == von) c = nach;
  return s;
}

// True for texts like "0.00", so a negative value rounding to zero gets no minus sign.
bool IstNull(const std::string& betrag)
{
  for (char c : betrag)
    if (c != '0' && c != '.') return false;
  return true;
}

std::string NichtEndlich(double x)
{
  if (std::isnan(x)) return "Nan";
  return x < 0 ? "-Inf" : "+Inf";
}

}  // namespace

// nearbyint follows the current rounding mode; in the default mode halves go to the even
// neighbour, 2.5 to 2.
double RundeGerade(double x) { return std::nearbyint(x); }

int64_t NaechsteGanzzahl64(double x)
{
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  // 9.2233720368547758e18 is 2^63, just past int64_t's range; r is integral, so any smaller r
  // converts exactly.
  if (r >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

int32_t NaechsteGanzzahl(double x)
{
  const int64_t v = NaechsteGanzzahl64(x);
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Gives |x| rounded to `decimals` places (negative means 0) with no sign; non-finite values give
// "Nan" or "+Inf".
std::string FestkommaBetrag(double x, int decimals)
{
  double a = std::fabs(x);
  const int n = decimals < 0 ? 0 : decimals;
  std::string out;
  if (!std::isfinite(a)) return NichtEndlich(a);
  // Fast path: when a·10^n is exact in a double, std::round rounds halves away from zero.
  if (n <= 15) {
    const double p = Zehnerpotenz[n];
    const double y = a * p;
    // fma yields the rounding error of a·p; zero means y is the exact product, and the bound keeps
    // y below 2^53, where rounding and the uint64_t conversion are exact. Example: 0.5, n = 0
    // gives "1".
    if (y < 4.5e15 && std::fma(a, p, -y) == 0.0) {
      ZifferntextMitKomma(static_cast<uint64_t>(std::round(y)), n, out);
      return out;
    }
  }
  // printf rounds the exact value, but ties to even; move a true tie up by one ulp.
  if (IstGenauMitte(a, n)) a = std::nextafter(a, std::numeric_limits<double>::infinity());
  // The first call only measures; the buffer gets room for the terminating zero, which the last
  // resize drops.
  const int len = std::snprintf(nullptr, 0, "%.*f", n, a);
  out.resize(static_cast<size_t>(len) + 1);
  std::snprintf(out.data(), out.size(), "%.*f", n, a);
  out.resize(static_cast<size_t>(len));
  return out;
}

std::string FormatFloat(std::string_view pattern, double x, char decsep)
{
  if (!std::isfinite(x)) return NichtEndlich(x);
  // A '0' before the point counts a required integer digit, a '0' after it a required decimal, a
  // '#' after it an optional decimal; other characters are ignored.
  int minInt = 0, minDec = 0, maxDec = 0;
  bool nachKomma = false;
  for (char c : pattern) {
    if (c == '.') nachKomma = true;
    else if (c == '0') (nachKomma ? (++minDec, ++maxDec) : ++minInt);
    else if (c == '#' && nachKomma) ++maxDec;
  }
  std::string s = FestkommaBetrag(x, maxDec);
  const size_t punkt = s.find('.');
  std::string ganz = punkt == std::string::npos ? s : s.substr(0, punkt);
  std::string frac = punkt == std::string::npos ? std::string() : s.substr(punkt + 1);
  // Example: "0.0#" and 2.5 round to "2.50", and zeros are dropped down to one decimal: "2.5".
  while (static_cast<int>(frac.size()) > minDec && !frac.empty() && frac.back() == '0')
    frac.pop_back();
  // "#.##" and 0.5 thus give ".5"; "#" and 0.2 end empty and become "0" below.
  if (ganz == "0" && minInt == 0) ganz.clear();
  if (static_cast<int>(ganz.size()) < minInt) ganz.insert(0, minInt - ganz.size(), '0');
  std::string out = std::signbit(x) && x != 0 ? "-" : "";
  out += ganz;
  if (!frac.empty()) {
    out += decsep;
    out += frac;
  }
  if (out.empty() || out == "-") out += '0';
  return out;
}

std::string FormatFixed(double x, int decimals, int width, char decsep)
{
  // width pads with blanks on the left and never cuts.
  if (decimals < 0) decimals = 2;
  std::string s;
  if (!std::isfinite(x)) {
    s = NichtEndlich(x);
  } else {
    s = Ersetze(FestkommaBetrag(x, decimals), '.', decsep);
    if (x < 0 && !IstNull(s)) s.insert(0, 1, '-');
  }
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string PasFormat(std::string_view fmt, const std::vector<TFormatArg>& args, char decsep)
{
  std::string out;
  size_t next = 0;  // the argument a conversion without an index takes
  // Expands %[index:][-][width][.prec]type with type f, d or s in either case; "%%" is a literal
  // percent.
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    ++i;
    auto zahl = [&](int def) {
      if (i >= fmt.size() || fmt[i] < '0' || fmt[i] > '9') return def;
      int v = 0;
      while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') v = v * 10 + (fmt[i++] - '0');
      return v;
    };
    int index = zahl(-1);
    if (i < fmt.size() && fmt[i] == ':') {
      ++i;
    } else if (index >= 0) {
      // It was the width, not an index.
      i -= std::to_string(index).size();
      index = -1;
    }
    const bool links = i < fmt.size() && fmt[i] == '-';
    if (links) ++i;
    const int breite = zahl(0);
    int prec = -1;
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      prec = zahl(0);
    }
    // Throws std::invalid_argument when the format ends inside a conversion, the index lies past
    // the arguments, or the type is another letter.
    if (i >= fmt.size()) throw std::invalid_argument("PasFormat: incomplete format");
    const char typ = static_cast<char>(fmt[i] | 0x20);
    const size_t a = index >= 0 ? static_cast<size_t>(index) : next;
    if (a >= args.size()) throw std::invalid_argument("PasFormat: missing argument");
    // "%1:s %s" with {"a", "b", "c"} gives "b c".
    next = a + 1;
    const TFormatArg& arg = args[a];
    std::string s;
    if (typ == 'f') {
      const double v = std::holds_alternative<double>(arg)
                           ? std::get<double>(arg)
                           : static_cast<double>(std::get<int64_t>(arg));
      // Without a precision FormatFixed uses two decimals.
      s = FormatFixed(v, prec, 0, decsep);
    } else if (typ == 'd') {
      const int64_t v = std::get<int64_t>(arg);
      // Negating in uint64_t gives the magnitude even of the smallest int64_t; "%.3d" of -7 gives
      // "-007".
      std::string ziffern = std::to_string(v < 0 ? -static_cast<uint64_t>(v) : v);
      if (static_cast<int>(ziffern.size()) < prec) ziffern.insert(0, prec - ziffern.size(), '0');
      s = (v < 0 ? "-" : "") + ziffern;
    } else if (typ == 's') {
      s = std::get<std::string>(arg);
      if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(static_cast<size_t>(prec));
    } else {
      throw std::invalid_argument("PasFormat: unknown conversion");
    }
    // Only pads, on the right after '-'.
    if (static_cast<int>(s.size()) < breite) {
      if (links) s.append(breite - s.size(), ' ');
      else s.insert(0, breite - s.size(), ' ');
    }
    out += s;
  }
  return out;
}

std::string FloatToStrExp(double x)
{
  if (!std::isfinite(x)) return NichtEndlich(x);
  char buf[64];
  // 1.5 gives " 1.5000000000000000E+0000"; zero and positive values get a blank in the sign
  // column.
  std::snprintf(buf, sizeof buf, "%.16E", std::fabs(x));
  // buf: d.ddddddddddddddddE±xx[x]; widen the exponent to four digits.
  std::string s(buf);
  const size_t e = s.find('E');
  std::string mant = s.substr(0, e);
  const char vz = s[e + 1];
  std::string ex = s.substr(e + 2);
  if (ex.size() < 4) ex.insert(0, 4 - ex.size(), '0');
  return std::string(std::signbit(x) && x != 0 ? "-" : " ") + mant + "E" + vz + ex;
}

std::string FloatToStr17(double x)
{
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

bool TryStrToFloat(std::string_view s, double& out)
{
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  s = s.substr(a, b - a);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  // "++1", "inf" and "nan" are refused; from_chars must use the whole text, and out-of-range
  // values fail too, leaving out unchanged.
  if (s.empty() || s[0] == '+' || s[0] == 'i' || s[0] == 'I' || s[0] == 'n' || s[0] == 'N')
    return false;
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

double StrToFloatDef(std::string_view s, double def)
{
  double v = def;
  return TryStrToFloat(s, v) ? v : def;
}

bool TryStrToInt(std::string_view s, int32_t& out)
{
  // Only leading blanks are skipped, so "12 " fails.
  size_t a = 0;
  while (a < s.size() && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  s.remove_prefix(a);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return false;
  int32_t v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

int32_t StrToInt(std::string_view s)
{
  int32_t v = 0;
  // The message shows the refused text as %0.
  if (!TryStrToInt(s, v)) throw EConvertError(SprachtextMit(wKeineGanzzahl, {std::string(s)}));
  return v;
}
