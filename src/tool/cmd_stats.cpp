// zyvtool stats: the statistics of every channel of a log, as the viewer's channel tree has them.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "logladen.h"
#include "utf8text.h"
#include "zahlformat.h"

namespace {

int Statistik(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"from", "to", "width", "lang"});
  zyvtool::PruefeAufruf(opt, 1, "one log file");
  const long long breite = opt.Ganzzahl("width", 1000);
  if (breite < 1) throw std::runtime_error("--width must be at least 1");

  TMessung m;
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], static_cast<int32_t>(breite))) return 1;

  if (!zyvtool::SetzeBereich(opt, m, "stats")) return 2;
  m.makestats(true, static_cast<int32_t>(breite));

  std::puts(
      "Index\tName\tEinheit\tMin\tMax\tMittel\tStdAbw\tP95\tKlassenbreite\tFlankenRate\t"
      "SpitzenMittel\tArt\tSchwelle\tStatsGueltig");
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    const TKanal& k = *m.Kanal(i);
    const TKanalstats& s = k.Stats;
    std::string zeile =
        std::to_string(i) + '\t' + GueltigesUTF8(k.GetName()) + '\t' + k.GetEinheit();
    for (double x :
         {s.Min, s.Max, s.Mittel, s.StdAbw, s.P95, s.Klassenbreite, s.FlankenRate, s.SpitzenMittel})
      zeile += '\t' + FloatToStr17(x);
    zeile += '\t' + std::to_string(static_cast<int32_t>(k.StatParams.Art));
    zeile += '\t' + FloatToStr17(k.StatParams.Schwelle);
    zeile += k.StatsGueltig ? "\t1" : "\t0";
    std::puts(zeile.c_str());
  }
  return 0;
}

TBefehl stats(
    "stats",
    "zyvtool stats LOG [--from I] [--to J] [--width W] [--lang de|en|fr|es]\n"
    "  Reads LOG as the viewer does and prints the statistics of every channel over the rows\n"
    "  I..J (default: the visible range the log sets, else all rows), with W edge-mark columns\n"
    "  (default 1000; the statistics after reading use the same W). Output: a header line,\n"
    "  then per channel a TAB-separated line: index, name, unit, Min, Max, Mittel, StdAbw,\n"
    "  P95, Klassenbreite, FlankenRate, SpitzenMittel, Art (0-3), Schwelle, StatsGueltig\n"
    "  (0/1); numbers with 17 significant digits, so they read back exactly. --lang chooses\n"
    "  the language of names and messages. The reader's messages go to standard error;\n"
    "  a refused file exits with status 1.",
    Statistik);

}  // namespace
