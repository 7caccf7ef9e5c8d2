/*
 * Turns --from and --to into the rows stored in a TMessung's ViewFrom and ViewTo, and reads
 * --hours. Grenze resolves one bound, either as a row number or as a time found with
 * LeseZeitangabe and the two row searches. SetzeBereich resolves the start first, because a time
 * of day for the end counts from the start row's time. It then checks the pair and reports any
 * failure on standard error instead of throwing.
 */
#include "bereichwahl.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "zahlformat.h"
#include "zeitangabe.h"

namespace zyvtool {
namespace {

std::string Zeile(const TMessung& m, long long r)
{
  return "row " + std::to_string(r) + ", " + ZeitangabeText(m.Zeiten[size_t(r)]);
}

// The row of one end: its number as given, or the row its time gives: for the start the first
// row at or after it, for the end the last one at or before it. A time of day counts from `ab`.
long long Grenze(const TOptionen& opt, const std::string& name, long long vorgabe,
                 const TMessung& m, TDateTime ab, bool anfang)
{
  if (!opt.Hat(name)) return vorgabe;
  const std::string text = opt.Wert(name);
  int32_t nummer = 0;
  const bool zahl = TryStrToInt(text, nummer);
  // Digits alone are a row number, however large.
  if (zahl || (!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos)) {
    // With ten rows letzte is 9, so "12", "-1" or "99999999999" all throw "is not within the rows
    // 0..9".
    const long long letzte = static_cast<long long>(m.Zeiten.size()) - 1;
    if (!zahl || nummer < 0 || nummer > letzte)
      throw std::runtime_error("--" + name + ": row " + text + " is not within the rows 0.." +
                               std::to_string(letzte));
    return nummer;
  }
  const std::optional<TZeitangabe> z = LeseZeitangabe(text);
  if (!z)
    throw std::runtime_error("--" + name + ": \"" + text +
                             "\" is neither a row number nor a time such as "
                             "2024-03-12T22:00:00 or 22:00");
  const TDateTime t = Zeitpunkt(*z, ab);
  const int32_t erste = ErsteZeileAb(m.Zeiten, t), letzte = LetzteZeileBis(m.Zeiten, t);
  // A time is refused when either search returns a negative row, even when the search this bound
  // uses did find one.
  if (erste < 0 || letzte < 0)
    throw std::runtime_error(
        "--" + name + " " + text + (z->MitDatum ? "" : " (" + ZeitangabeText(t) + ")") +
        " lies outside the log, which runs from " + ZeitangabeText(m.Zeiten.front()) + " to " +
        ZeitangabeText(m.Zeiten.back()));
  // The start takes the first row at or after the time and the end the last row at or before it,
  // so a time between two samples narrows the range from both sides.
  return anfang ? erste : letzte;
}

}  // namespace

bool SetzeBereich(const TOptionen& opt, TMessung& m, const char* befehl)
{
  try {
    // Refused first because front(), back() and the row index in Zeile all need at least one row.
    if (m.Zeiten.empty()) throw std::runtime_error("the log holds no rows");
    const long long letzte = static_cast<long long>(m.Zeiten.size()) - 1;
    const auto innen = [letzte](long long r) { return r >= 0 && r <= letzte; };
    const long long von = Grenze(opt, "from", m.ViewFrom, m, m.Zeiten.front(), true);
    // The end is resolved only from a valid start row, since its time of day counts from that
    // row's time. Otherwise ViewTo is taken, and the check below reports the bad start.
    const long long bis =
        innen(von) ? Grenze(opt, "to", m.ViewTo, m, m.Zeiten[size_t(von)], false) : m.ViewTo;
    if (!innen(von) || !innen(bis))  // the log's own range; a given one is checked above
      throw std::runtime_error("the range " + std::to_string(von) + ".." + std::to_string(bis) +
                               " is not within the rows 0.." + std::to_string(letzte));
    // For example, --from 40 --to 12 gives "the range 40..12 runs backwards", naming both rows
    // with their times.
    if (bis < von)
      throw std::runtime_error("the range " + std::to_string(von) + ".." + std::to_string(bis) +
                               " runs backwards: its end (" + Zeile(m, bis) +
                               ") lies before its start (" + Zeile(m, von) + ")");
    m.ViewFrom = static_cast<int32_t>(von);
    m.ViewTo = static_cast<int32_t>(bis);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zyvtool %s: %s\n", befehl, e.what());
    return false;
  }
  // Reached only when the range was accepted; the statistics of every channel are reset, shown or
  // not.
  if (m.ViewFrom == m.ViewTo)
    for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
      m.Kanal(i)->Stats = TKanalstats{};
      m.Kanal(i)->StatsGueltig = false;
    }
  return true;
}

std::optional<TStunden> Stunden(const TOptionen& opt)
{
  if (!opt.Hat("hours")) return std::nullopt;
  // Unlike SetzeBereich, a malformed value here throws, so the caller decides how to report it.
  const std::optional<TStunden> s = LiesStunden(opt.Wert("hours"));
  if (!s)
    throw std::runtime_error("--hours: \"" + opt.Wert("hours") +
                             "\" is not hh:mm-hh:mm from 00:00 to 23:59 with two different "
                             "times, such as 22:00-06:00");
  return s;
}

}  // namespace zyvtool
