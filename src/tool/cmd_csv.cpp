// zyvtool csv: the samples of a log as CSV, as the viewer's File › Export data writes them.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "csvexport.h"
#include "logladen.h"

namespace {

// Maps an option's text to one character from a fixed list; an absent option gives vorgabe.
// Unknown text throws with every accepted word, e.g. "--sep: "space" is not one of comma,
// semicolon, tab".
char Wahl(const TOptionen& opt, const std::string& name,
          const std::vector<std::pair<const char*, char>>& werte, char vorgabe)
{
  if (!opt.Hat(name)) return vorgabe;
  std::string liste;
  for (const auto& [text, wert] : werte) {
    if (opt.Wert(name) == text) return wert;
    liste += (liste.empty() ? "" : ", ") + std::string(text);
  }
  throw std::runtime_error("--" + name + ": \"" + opt.Wert(name) + "\" is not one of " + liste);
}

int Csv(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"from", "to", "sep", "decimal", "lang"});
  zyvtool::PruefeAufruf(opt, 2, "a log file and OUT.csv (or - for standard output)");
  TCSVOptionen o;
  o.Dezimalzeichen = Wahl(opt, "decimal", {{"point", '.'}, {"comma", ','}}, '.');
  // The default separator follows the decimal mark, so --decimal comma alone gives ';' and the two
  // never collide.
  o.Feldtrenner = Wahl(opt, "sep", {{"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}},
                       o.Dezimalzeichen == ',' ? ';' : ',');
  const std::string ziel = opt.Positionen()[1];

  TMessung m;
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], 1000)) return 1;
  // Without --from and --to every row; the viewer's visible range only when asked for.
  if (!opt.Hat("from")) m.ViewFrom = 0;
  if (!opt.Hat("to")) m.ViewTo = static_cast<int32_t>(m.Zeiten.size()) - 1;
  if (!zyvtool::SetzeBereich(opt, m, "csv")) return 2;
  o.Bereich = {m.ViewFrom, m.ViewTo};
  // Every channel is marked shown, so every channel is exported.
  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;

  if (ziel == "-") {
    // Checked before anything is written, because text already sent to standard output cannot be
    // taken back.
    const std::string hindernis = ExportHindernis(m, o.Bereich);
    if (!hindernis.empty()) {
      std::fprintf(stderr, "zyvtool csv: %s\n", hindernis.c_str());
      return 1;
    }
    bool ok = true;
    // ok turns false at the first short write, and the && skips every later chunk; fflush also
    // catches errors still in the buffer.
    SchreibeCSV(m, o, [&](std::string_view s) {
      ok = ok && std::fwrite(s.data(), 1, s.size(), stdout) == s.size();
    });
    if (!ok || std::fflush(stdout) != 0) {
      std::fputs("zyvtool csv: cannot write to standard output\n", stderr);
      return 1;
    }
    return 0;
  }
  // Set only for a file; the help ties the byte order mark to files and not to standard output.
  o.Bytereihenfolge = true;
  const TExportErgebnis erg = SpeichereCSV(m, o, ziel);
  if (!erg.Geschrieben) {
    std::fprintf(stderr, "zyvtool csv: %s\n", erg.Meldung.c_str());
    return 1;
  }
  return 0;
}

// The final true appends the shared --from/--to help to this command's text.
TBefehl csv(
    "csv",
    "zyvtool csv LOG OUT.csv|- [--from START] [--to END] [--sep comma|semicolon|tab]\n"
    "    [--decimal point|comma] [--lang de|en|fr|es]\n"
    "  Reads LOG as the viewer does and writes the rows START..END (default: all rows; one\n"
    "  row is enough) of every channel as CSV, as the viewer's \"Export data\" does: a header\n"
    "  line (time, then \"name [unit]\" per channel, then the remarks; in the chosen language,\n"
    "  default English), then one line per sample: the time in ISO 8601 with milliseconds\n"
    "  (2024-03-12T08:00:00.100), each channel's value written so that it reads back as the\n"
    "  same float, and the row's remarks (audio file names, then the comment, joined by\n"
    "  \" | \"; \"E\" for a row the meter flagged as faulty). RFC 4180 quoting, UTF-8, lines\n"
    "  ended by CR LF. The decimal mark defaults to the point, the separator to the comma\n"
    "  (the semicolon with --decimal comma). A file begins with a UTF-8 byte order mark for\n"
    "  spreadsheet programs; - writes to standard output without it. An existing OUT is\n"
    "  replaced only when the new file is complete.",
    Csv, true);

}  // namespace
