/*
 * Reads the --from and --to texts, turns a time of day into an absolute time from a given start,
 * and finds the rows a time bounds. Comparisons go through Fortlaufend, so times before the epoch
 * day still order by time. They also allow half a millisecond of slack.
 */
#include "zeitangabe.h"

#include <cmath>
#include <string>

namespace {

// Half a millisecond, in days.
constexpr double HalbeMSek = 0.5 / MSekProTag;

// The time as a number that grows with it: before 1899-12-30 the fraction of a TDateTime
// counts backwards (-1.25 is 29.12. 06:00, -1.75 its 18:00). The same number from then on.
double Fortlaufend(TDateTime t)
{
  const double tag = std::trunc(t);
  return tag + std::fabs(t - tag);
}

// Reads exactly `n` digits at `pos` (`n` = 0: one or two); false when they are not there.
bool Ziffern(std::string_view s, size_t& pos, size_t n, int& wert)
{
  // With n = 0 one or two digits are read: "7" and "07" both pass, while "123" reads 12 and leaves
  // the 3 to fail the next check.
  const size_t anfang = pos, hoechstens = n == 0 ? 2 : n;
  wert = 0;
  while (pos < s.size() && pos - anfang < hoechstens && s[pos] >= '0' && s[pos] <= '9')
    wert = wert * 10 + (s[pos++] - '0');
  return n == 0 ? pos > anfang : pos - anfang == n;
}

bool Zeichen(std::string_view s, size_t& pos, char c)
{
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.f" to "hh:mm:ss.fff" from `pos` to the end.
bool Uhrzeit(std::string_view s, size_t pos, TDatumZeit& d)
{
  if (!Ziffern(s, pos, 0, d.Stunde) || !Zeichen(s, pos, ':') || !Ziffern(s, pos, 2, d.Minute))
    return false;
  if (pos == s.size()) return true;
  if (!Zeichen(s, pos, ':') || !Ziffern(s, pos, 2, d.Sekunde)) return false;
  if (pos == s.size()) return true;
  if (!Zeichen(s, pos, '.') && !Zeichen(s, pos, ',')) return false;
  const size_t anfang = pos;
  int bruch = 0;
  // At most three decimals are read; a fourth leaves pos short of the end, and the text is
  // rejected.
  for (; pos < s.size() && pos - anfang < 3 && s[pos] >= '0' && s[pos] <= '9'; ++pos)
    bruch = bruch * 10 + (s[pos] - '0');
  if (pos == anfang || pos != s.size()) return false;
  // The fraction is scaled to milliseconds: ".5" gives 500 and ".25" gives 250.
  for (size_t n = pos - anfang; n < 3; ++n) bruch *= 10;
  d.MSek = bruch;
  return true;
}

}  // namespace

std::optional<TZeitangabe> LeseZeitangabe(std::string_view s)
{
  TDatumZeit d;
  TZeitangabe z;
  size_t pos = 0;
  // A date is expected only when position 10 holds 'T' or a blank; it must then be exactly
  // yyyy-mm-dd, and the time starts at 11.
  if (s.size() > 10 && (s[10] == 'T' || s[10] == ' ')) {
    if (!Ziffern(s, pos, 4, d.Jahr) || !Zeichen(s, pos, '-') || !Ziffern(s, pos, 2, d.Monat) ||
        !Zeichen(s, pos, '-') || !Ziffern(s, pos, 2, d.Tag))
      return std::nullopt;
    pos = 11;
    z.MitDatum = true;
  }
  // TryEncodeDateTime rejects days outside the calendar and out-of-range clock values.
  if (!Uhrzeit(s, pos, d) || !TryEncodeDateTime(d, z.Zeit)) return std::nullopt;
  return z;
}

TDateTime Zeitpunkt(const TZeitangabe& z, TDateTime ab)
{
  if (z.MitDatum) return z.Zeit;
  const TDatumZeit uhr = DecodeDateTime(z.Zeit);
  const auto amTag = [&uhr](TDatumZeit d) {
    d.Stunde = uhr.Stunde;
    d.Minute = uhr.Minute;
    d.Sekunde = uhr.Sekunde;
    d.MSek = uhr.MSek;
    TDateTime t = 0;
    // The date of `d` is kept and the clock of `uhr` set; if encoding fails, 0 is returned.
    TryEncodeDateTime(d, t);
    return t;
  };
  TDatumZeit tag = DecodeDateTime(ab);
  const TDateTime heute = amTag(tag);
  // Today's occurrence is used when it is not before `ab`, within the slack, else the next day's.
  // With ab at 23:00 a time of 22:00 gives 22:00 on the following day.
  if (Fortlaufend(heute) >= Fortlaufend(ab) - HalbeMSek) return heute;
  tag.Stunde = tag.Minute = tag.Sekunde = tag.MSek = 0;
  TDateTime mitternacht = 0;
  TryEncodeDateTime(tag, mitternacht);
  return amTag(DecodeDateTime(mitternacht + 1));
}

int32_t ErsteZeileAb(const std::vector<TDateTime>& zeiten, TDateTime t)
{
  // This is a linear scan from the start, so `zeiten` need not be sorted; the first match wins.
  const double ab = Fortlaufend(t) - HalbeMSek;
  for (size_t i = 0; i < zeiten.size(); ++i)
    if (Fortlaufend(zeiten[i]) >= ab) return static_cast<int32_t>(i);
  return -1;
}

int32_t LetzteZeileBis(const std::vector<TDateTime>& zeiten, TDateTime t)
{
  const double bis = Fortlaufend(t) + HalbeMSek;
  // The scan runs backwards from the last row, so the last match wins.
  for (size_t i = zeiten.size(); i-- > 0;)
    if (Fortlaufend(zeiten[i]) <= bis) return static_cast<int32_t>(i);
  return -1;
}

std::string ZeitangabeText(TDateTime t)
{
  // Milliseconds are written only when they are not zero.
  return FormatDateTime(DecodeDateTime(t).MSek ? "yyyy-mm-ddThh:nn:ss.zzz" : "yyyy-mm-ddThh:nn:ss",
                        t);
}
