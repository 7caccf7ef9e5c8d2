// zyvtool stats: the statistics of every channel of a log, as the viewer's channel tree has them.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "logladen.h"
#include "utf8text.h"
#include "zahlformat.h"

namespace {

int Statistik(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"from", "to", "width", "lang"});
  // The command takes one path, the log.
  zyvtool::PruefeAufruf(opt, 1, "one log file");
  // The width defaults to 1000 and is checked only against its lower bound.
  const long long breite = opt.Ganzzahl("width", 1000);
  if (breite < 1) throw std::runtime_error("--width must be at least 1");

  TMessung m;
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], static_cast<int32_t>(breite))) return 1;

  // The range is set after reading, and a range that cannot be set gives status 2.
  if (!zyvtool::SetzeBereich(opt, m, "stats")) return 2;
  // The statistics are made again over the chosen range with edges, using the same width as the
  // reading.
  m.makestats(true, static_cast<int32_t>(breite));

  // The header's fourteen field names match, in order, the columns each channel line adds below.
  std::puts(
      "Index\tName\tEinheit\tMin\tMax\tMittel\tStdAbw\tP95\tKlassenbreite\tFlankenRate\t"
      "SpitzenMittel\tArt\tSchwelle\tStatsGueltig");
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    const TKanal& k = *m.Kanal(i);
    const TKanalstats& s = k.Stats;
    std::string zeile =
        std::to_string(i) + '\t' + GueltigesUTF8(k.GetName()) + '\t' + k.GetEinheit();
    // Eight numbers follow in the header's order, each written by FloatToStr17.
    for (double x :
         {s.Min, s.Max, s.Mittel, s.StdAbw, s.P95, s.Klassenbreite, s.FlankenRate, s.SpitzenMittel})
      zeile += '\t' + FloatToStr17(x);
    // The kind is printed as its integer value.
    zeile += '\t' + std::to_string(static_cast<int32_t>(k.StatParams.Art));
    zeile += '\t' + FloatToStr17(k.StatParams.Schwelle);
    // The last column is 1 or 0, because StatsGueltig is a bool.
    zeile += k.StatsGueltig ? "\t1" : "\t0";
    std::puts(zeile.c_str());
  }
  return 0;
}

TBefehl stats(
    "stats",
    "zyvtool stats LOG [--from START] [--to END] [--width W] [--lang de|en|fr|es]\n"
    "  Reads LOG as the viewer does and prints the statistics of every channel over\n"
    "  the rows START..END (default: the visible range the log sets, else all rows),\n"
    "  with W edge-mark columns (default 1000; the statistics after reading use the\n"
    "  same W). Output: a header line, then per channel a TAB-separated line: index,\n"
    "  name, unit, Min, Max, Mittel, StdAbw, P95, Klassenbreite, FlankenRate,\n"
    "  SpitzenMittel, Art (0-3), Schwelle, StatsGueltig (0/1); numbers with 17\n"
    "  significant digits, so they read back exactly. A single row has no valid\n"
    "  statistics: StatsGueltig is 0 then. --lang chooses the language of names and\n"
    "  messages. The reader's messages go to standard error; a refused file exits\n"
    "  with status 1.",
    Statistik, true);

}  // namespace
