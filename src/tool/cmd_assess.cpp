// zyvtool assess: every channel of a log against the guide values of its unit, as the report
// assesses it.

#include <cstdio>
#include <numeric>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "bewertung.h"
#include "logladen.h"
#include "utf8text.h"
#include "zahlformat.h"

namespace {

// Runs assess: it reads the log, sets the range, assesses every channel and prints a header and
// one TAB-separated line per assessment. Returns 1 when the log cannot be read and 2 when the
// range is refused; a malformed --hours throws before the log is read.
int Bewertung(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"from", "to", "hours", "lang"});
  zyvtool::PruefeAufruf(opt, 1, "one log file");
  const std::optional<TStunden> stunden = zyvtool::Stunden(opt);  // refused before reading

  TMessung m;
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], 1000)) return 1;
  if (!zyvtool::SetzeBereich(opt, m, "assess")) return 2;

  // Indices 0..KanalAnzahl-1 in order (three channels give {0, 1, 2}), so every channel is
  // assessed, whether shown or not.
  std::vector<int32_t> kanaele(size_t(m.KanalAnzahl()));
  std::iota(kanaele.begin(), kanaele.end(), 0);
  const std::vector<TBewertung> bewertungen =
      BewerteKanaele(m, kanaele, m.ViewFrom, m.ViewTo, stunden);

  std::puts(
      "Index\tName\tEinheit\tN\tMarkiert\tAnteil0\tAnteil1\tAnteil2\tAnteil3\tNote\t"
      "HoechstesBand");
  for (const TBewertung& b : bewertungen) {
    const TKanal& k = *m.Kanal(b.Kanal);
    // Names pass through GueltigesUTF8 before printing; the unit text is printed as it comes.
    std::string zeile = std::to_string(b.Kanal) + '\t' + GueltigesUTF8(k.GetName()) + '\t' +
                        k.GetEinheit() + '\t' + std::to_string(b.N) + '\t' +
                        std::to_string(b.Markiert);
    // Each share gets its own cell whether or not it has a value, so every line has the same
    // number of columns; without shares those cells are empty.
    for (double anteil : b.Anteil) zeile += '\t' + (b.MitAnteilen() ? FloatToStr17(anteil) : "");
    // The grade and the highest band are printed as plain integers, -1 included.
    zeile += '\t' + std::to_string(b.Note) + '\t' + std::to_string(b.HoechstesBand);
    std::puts(zeile.c_str());
  }
  return 0;
}

// The static object registers the command when the program starts; the final true appends the
// shared --from/--to help.
TBefehl assess(
    "assess",
    "zyvtool assess LOG [--from START] [--to END] [--hours H1-H2] [--lang de|en|fr|es]\n"
    "  Reads LOG as the viewer does and assesses every channel over the rows START..END\n"
    "  (default: the visible range the log sets, else all rows) against the guide values\n"
    "  T1 < T2 < T3 of its unit, as the report does: by the samples' magnitudes, leaving\n"
    "  out the rows the meter flagged as faulty in any channel. --hours assesses only the\n"
    "  samples whose time of day lies from H1 (included) to H2 (excluded) on every day of\n"
    "  the range, as hh:mm-hh:mm; 22:00-06:00 reaches across midnight. Output: a header\n"
    "  line, then per channel a TAB-separated line: index, name, unit, samples assessed,\n"
    "  flagged rows left out, the shares of the samples below T1, from T1, from T2 and\n"
    "  from T3 in % (17 significant digits; empty for a unit without guide values or\n"
    "  when no sample was assessed), the grade (the band of the exact 95th percentile:\n"
    "  0 no, 1 slight, 2 severe, 3 extreme anomaly; -1 for none) and the highest band\n"
    "  reached (0-3, or -1). --lang chooses the language of names and messages. A\n"
    "  malformed --hours exits with status 2.",
    Bewertung, true);

}  // namespace
