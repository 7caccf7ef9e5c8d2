#include "gpszahlen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sprache.h"
#include "zahlformat.h"

namespace {

bool IstZiffer(char c)
{
  return c >= '0' && c <= '9';
}

std::string_view Getrimmt(std::string_view s)
{
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

TDateTime XMLDateToDateTime(std::string_view text)
{
  // Blanks around the text are layout of the XML file, not part of the time.
  const std::string_view t = Getrimmt(text);
  if (t.empty()) return 0;
  try {
    // Every non-digit separates two values, so "--" yields an empty value, which fails below.
    std::vector<std::string_view> werte;
    size_t anfang = 0;
    for (size_t i = 0; i <= t.size() && werte.size() < 6; ++i) {
      if (i == t.size() || !IstZiffer(t[i])) {
        werte.push_back(t.substr(anfang, i - anfang));
        anfang = i + 1;
      }
    }
    if (werte.size() < 6) throw EConvertError(Sprachtext(wDatumsteileErwartet));
    TDatumZeit d;
    d.Jahr = StrToInt(werte[0]);
    d.Monat = StrToInt(werte[1]);
    d.Tag = StrToInt(werte[2]);
    d.Stunde = StrToInt(werte[3]);
    d.Minute = StrToInt(werte[4]);
    d.Sekunde = StrToInt(werte[5]);
    d.MSek = 0;
    return EncodeDateTime(d);
  } catch (const EConvertError& e) {
    throw EConvertError("XMLDateToDateTime: " + std::string(e.what()) + "\n" + std::string(text));
  }
}

double LeseZahl(std::string_view text)
{
  std::string s(Getrimmt(text));
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  for (char& c : s)
    if (!IstZiffer(c) && c != '-') c = '.';
  if (s.empty()) return 0;
  // Digits, at most one point and a leading sign only: "1.2.3" or "5-3" is no number.
  size_t i = s[0] == '-' ? 1 : 0;
  bool ziffer = false, punkt = false;
  for (; i < s.size(); ++i) {
    if (IstZiffer(s[i]))
      ziffer = true;
    else if (s[i] == '.' && !punkt)
      punkt = true;
    else
      return 0;
  }
  double x = 0;
  if (!ziffer || !TryStrToFloat(s, x)) return 0;  // independent of the C locale
  return std::isfinite(x) ? x : 0;
}

std::string ZahlText(double x)
{
  if (!std::isfinite(x) || x == 0) return "0";
  // 15 significant digits as mantissa and exponent, then written out without the exponent.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
  std::string ziffern;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (IstZiffer(*p)) ziffern += *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
  std::string out = x < 0 ? "-" : "";
  const int n = static_cast<int>(ziffern.size());
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += ziffern;
  } else if (exponent + 1 >= n) {
    out += ziffern;
    out.append(static_cast<size_t>(exponent + 1 - n), '0');
  } else {
    out += ziffern.substr(0, static_cast<size_t>(exponent) + 1);
    out += '.';
    out += ziffern.substr(static_cast<size_t>(exponent) + 1);
  }
  return out;
}
