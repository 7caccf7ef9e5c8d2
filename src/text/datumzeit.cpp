/*
 * Converts between TDateTime day counts and calendar fields, and formats time stamps. Encoding
 * checks the fields, counts days from 1970 with a civil-calendar algorithm and shifts the count to
 * the 1899-12-30 epoch. Decoding reverses this after splitting the value into whole days and the
 * millisecond of the day, rounded to the nearest millisecond. The formatting functions decode once
 * and expand tokens. Jetzt builds the fields from the local clock and encodes them.
 */
#include "datumzeit.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "sprache.h"
#include "zahlformat.h"

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant.
int64_t TageAusDatum(int64_t y, unsigned m, unsigned d)
{
  // Years are counted from March, so January and February belong to the previous year and the leap
  // day falls at a year's end.
  y -= m <= 2;
  // Floor division into 400-year eras of 146097 days, so negative years land in the right era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void DatumAusTagen(int64_t z, int& jahr, int& monat, int& tag)
{
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // This undoes the March start: months 1 and 2 move to the following calendar year.
  jahr = static_cast<int>(y + (monat <= 2));
}

constexpr int64_t TageBis1970 = 25569;  // 1899-12-30 .. 1970-01-01

bool IstSchaltjahr(int j) { return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0; }

int TageImMonat(int j, int m)
{
  static const int t[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1..12. DatumGueltig checks it before calling, through short-circuit
  // evaluation.
  return m == 2 && IstSchaltjahr(j) ? 29 : t[m - 1];
}

bool DatumGueltig(int j, int m, int t)
{
  return j >= 1 && j <= 9999 && m >= 1 && m <= 12 && t >= 1 && t <= TageImMonat(j, m);
}

bool ZeitGueltig(const TDatumZeit& d)
{
  return d.Stunde >= 0 && d.Stunde < 24 && d.Minute >= 0 && d.Minute < 60 && d.Sekunde >= 0 &&
         d.Sekunde < 60 && d.MSek >= 0 && d.MSek < 1000;
}

void Zweistellig(std::string& out, int v, int stellen)
{
  char buf[12];
  int n = 0;
  // Digits are collected in reverse, zero-padded to stellen, then copied back, and longer values
  // are not cut. So 7 with 2 gives "07", 12345 with 4 gives "12345", and -5 with 2 gives "-05".
  unsigned u = static_cast<unsigned>(v < 0 ? -v : v);
  do {
    buf[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  while (n < stellen) buf[n++] = '0';
  if (v < 0) out += '-';
  while (n) out += buf[--n];
}

}  // namespace

bool TryEncodeDateTime(const TDatumZeit& d, TDateTime& out)
{
  if (!DatumGueltig(d.Jahr, d.Monat, d.Tag) || !ZeitGueltig(d)) return false;
  // Example: 1970-01-01 12:00 gives 0 + 25569 days plus 0.5, that is 25569.5.
  const double tage = static_cast<double>(
      TageAusDatum(d.Jahr, static_cast<unsigned>(d.Monat), static_cast<unsigned>(d.Tag)) +
      TageBis1970);
  const double zeit =
      (((d.Stunde * 60.0 + d.Minute) * 60.0 + d.Sekunde) * 1000.0 + d.MSek) / MSekProTag;
  // Before 1899-12-30 the fraction counts forward from the day as well (-1.25 is 29.12. 06:00).
  out = tage >= 0 ? tage + zeit : tage - zeit;
  return true;
}

TDateTime EncodeDateTime(const TDatumZeit& d)
{
  TDateTime t = 0;
  if (!TryEncodeDateTime(d, t))
    throw EConvertError(
        Sprachtext(DatumGueltig(d.Jahr, d.Monat, d.Tag) ? wUngueltigeZeit : wUngueltigesDatum));
  return t;
}

TDateTime EncodeDate(int jahr, int monat, int tag)
{
  TDatumZeit d;
  d.Jahr = jahr;
  d.Monat = monat;
  d.Tag = tag;
  return EncodeDateTime(d);
}

TDatumZeit DecodeDateTime(TDateTime t)
{
  TDatumZeit d;
  // Non-finite or out-of-range values give the default fields, 1899-12-30 00:00:00.000.
  if (!std::isfinite(t) || std::fabs(t) > 3.0e6) return d;
  const double ganz = std::trunc(t);
  int64_t tage = static_cast<int64_t>(ganz);
  // The fraction is taken as a positive amount for negative values too, matching the encoding. So
  // -1.25 gives day -1 and 21600000 ms, which is 06:00 on 1899-12-29.
  int64_t ms = static_cast<int64_t>(std::llround(std::fabs(t - ganz) * MSekProTag));
  // Rounding can reach a full day, as with 0.99999999999. That becomes midnight of the next day,
  // one further from zero for negative values.
  if (ms >= static_cast<int64_t>(MSekProTag)) {
    ms -= static_cast<int64_t>(MSekProTag);
    tage += t >= 0 ? 1 : -1;
  }
  DatumAusTagen(tage - TageBis1970, d.Jahr, d.Monat, d.Tag);
  d.MSek = static_cast<int>(ms % 1000);
  ms /= 1000;
  d.Sekunde = static_cast<int>(ms % 60);
  ms /= 60;
  d.Minute = static_cast<int>(ms % 60);
  d.Stunde = static_cast<int>(ms / 60);
  return d;
}

int32_t TagesMSek(TDateTime t)
{
  // As DecodeDateTime, without the date, which costs most of it.
  if (!std::isfinite(t) || std::fabs(t) > 3.0e6) return 0;
  int64_t ms = static_cast<int64_t>(std::llround(std::fabs(t - std::trunc(t)) * MSekProTag));
  // This is the same carry as in DecodeDateTime, but only the time of day is kept.
  if (ms >= static_cast<int64_t>(MSekProTag)) ms -= static_cast<int64_t>(MSekProTag);
  return static_cast<int32_t>(ms);
}

void AppendDateTime(std::string& out, std::string_view p, TDateTime t)
{
  const TDatumZeit d = DecodeDateTime(t);
  for (size_t i = 0; i < p.size();) {
    auto ist = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
    // At each position the tokens are tested longest first. "mm" is always the month and "nn" the
    // minute, and a lone "y" or "z" is copied. For t = 0, "dd.mm.yyyy" gives "30.12.1899".
    if (ist("yyyy")) Zweistellig(out, d.Jahr, 4), i += 4;
    else if (ist("zzz")) Zweistellig(out, d.MSek, 3), i += 3;
    else if (ist("dd")) Zweistellig(out, d.Tag, 2), i += 2;
    else if (ist("mm")) Zweistellig(out, d.Monat, 2), i += 2;
    else if (ist("hh")) Zweistellig(out, d.Stunde, 2), i += 2;
    else if (ist("nn")) Zweistellig(out, d.Minute, 2), i += 2;
    else if (ist("ss")) Zweistellig(out, d.Sekunde, 2), i += 2;
    else out += p[i++];
  }
}

std::string FormatDateTime(std::string_view pattern, TDateTime t)
{
  std::string out;
  AppendDateTime(out, pattern, t);
  return out;
}

TDateTime Jetzt()
{
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t tt = system_clock::to_time_t(now);
  std::tm lt{};
  localtime_r(&tt, &lt);
  TDatumZeit d;
  d.Jahr = lt.tm_year + 1900;
  d.Monat = lt.tm_mon + 1;
  d.Tag = lt.tm_mday;
  d.Stunde = lt.tm_hour;
  d.Minute = lt.tm_min;
  // localtime may report second 60 during a leap second, which TryEncodeDateTime would reject.
  d.Sekunde = lt.tm_sec < 60 ? lt.tm_sec : 59;
  d.MSek = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  TDateTime t = 0;
  // The fields come from localtime, so encoding can fail only on a year outside 1..9999, which
  // leaves t at 0.
  TryEncodeDateTime(d, t);
  return t;
}
