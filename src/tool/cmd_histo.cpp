// zyvtool histo: the histogram numbers of every channel, as "Copy histogram data" puts them on
// the clipboard.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "histodaten.h"
#include "logladen.h"
#include "malen.h"
#include "utf8text.h"

namespace {

int Histo(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"from", "to", "width", "lang"});
  zyvtool::PruefeAufruf(opt, 1, "one log file");
  const long long breite = opt.Ganzzahl("width", 1000);
  // The upper bound keeps the width inside int32_t for the two casts below: 1000000 passes, while
  // a width of 3000000000 would be refused here rather than cast.
  if (breite < 1 || breite > 1000000)
    throw std::runtime_error("--width must be between 1 and 1000000");

  TMessung m;
  // The reader and makestats get the same width, so the statistics use the edge-mark columns the
  // log was read with. A refused log gives status 1, and a range that cannot be set gives status
  // 2.
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], static_cast<int32_t>(breite))) return 1;
  if (!zyvtool::SetzeBereich(opt, m, "histo")) return 2;
  // Every channel is marked as shown before the statistics are made, so the histogram data covers
  // all of them.
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[static_cast<size_t>(i)] = true;
  // The first argument is the edge flag that render takes from --edges; here it is always set.
  m.makestats(true, static_cast<int32_t>(breite));
  // As the clipboard gets it.
  std::fputs(GueltigesUTF8(HistogrammDaten(m, Dezimaltrenner())).c_str(), stdout);
  return 0;
}

TBefehl histo(
    "histo",
    "zyvtool histo LOG [--from START] [--to END] [--width W] [--lang de|en|fr|es]\n"
    "  Prints the histogram numbers of every channel over the rows START..END (default: the\n"
    "  visible range the log sets, else all rows) as the viewer's \"Copy histogram data\"\n"
    "  does: per channel its name, then per class lower and upper bound, count and cumulative\n"
    "  count, each right-aligned in 10 characters; decimals with the locale's separator.\n"
    "  A single row has no histogram: only the names. W is the number of edge-mark columns\n"
    "  (default 1000).",
    Histo, true);

}  // namespace
