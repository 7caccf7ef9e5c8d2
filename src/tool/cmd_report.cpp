// zyvtool report: the A4 PDF report of a log, as the viewer's File › Report writes it.

#include <cstdio>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "bericht.h"
#include "details.h"
#include "guiumgebung.h"
#include "logladen.h"

namespace {

int Bericht(const std::vector<std::string>& args)
{
  // These options take values, and --edges and --white below are plain flags.
  const TOptionen o(args, {"from", "to", "hours", "lang", "details"});
  zyvtool::PruefeAufruf(o, 2, "a log file and OUT.pdf", {"edges", "white"});
  const QString ziel = QString::fromStdString(o.Positionen()[1]);
  // Only a .pdf target is accepted, though BildFormatVon also knows other picture formats.
  if (BildFormatVon(ziel) != TBildFormat::PDF)
    throw std::runtime_error("the report is a PDF file: OUT must end in .pdf");
  // The hours are parsed before the GUI environment is set up or the log is read. The optional may
  // hold no hours.
  const std::optional<TStunden> stunden = zyvtool::Stunden(o);

  // The GUI environment is held until return and lasts through the writing of the report.
  auto app = GuiUmgebung();
  TBerichtAngaben angaben;
  // The details are read before the log, so a --details file that cannot be used gives status 2
  // without reading the log.
  if (!zyvtool::LiesDetails(o, angaben)) return 2;
  TMessung m;
  std::vector<std::string> hinweise;  // the reader's messages: the report's notes on the data
  // The reader's messages are collected here instead of only being said; the report receives them
  // below as its notes.
  if (!zyvtool::LiesLog(m, o.Positionen()[0], 1000, &hinweise)) return 1;
  // A range that cannot be set gives status 2, as in the other commands.
  if (!zyvtool::SetzeBereich(o, m, "report")) return 2;
  // Every channel is shown, so the report covers all of them.
  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;

  TBerichtOptionen b;
  // The range is the view that SetzeBereich left in m, from ViewFrom to ViewTo.
  b.Bereich = {m.ViewFrom, m.ViewTo};
  b.Stunden = stunden;
  b.Graph.MitFlanken = o.Hat("edges");
  b.Graph.HintergrundWeiss = o.Hat("white");
  b.Angaben = angaben;
  b.Hinweise = hinweise;
  // SchreibeBericht gets the measurement and every setting gathered above in one call.
  const TSchreibErgebnis erg = SchreibeBericht(m, ziel, b);
  if (!erg.Geschrieben) {
    std::fprintf(stderr, "zyvtool report: %s\n", erg.Meldung.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

TBefehl report(
    "report",
    "zyvtool report LOG OUT.pdf [--from START] [--to END] [--edges] [--white]\n"
    "    [--hours H1-H2] [--lang de|en|fr|es] [--details FILE]\n"
    "  Reads LOG as the viewer does, shows every channel and writes the report of the rows\n"
    "  START..END (default: the range the log sets) as an A4 PDF in the chosen language\n"
    "  (default: English): the title, file, first and last sample, duration, rows and\n"
    "  recording mode; the graph; every channel's statistics and histogram; the comments\n"
    "  with each channel's value at them; the audio notes; page numbers. The report of a\n"
    "  single row says that it has no course and no statistics and gives the sample's\n"
    "  values instead. --edges draws the edge band above the graph, --white a white\n"
    "  background instead of the coloured guide-value bands. --hours assesses only the\n"
    "  samples whose time of day lies from H1 (included) to H2 (excluded) on every day,\n"
    "  as hh:mm-hh:mm (22:00-06:00 for a sleeping place's nights). An existing OUT is\n"
    "  replaced only when the new report is complete.\n"
    "  --details FILE gives the consultant's and the client's details (zyvtool never\n"
    "  reads the viewer's settings): a small INI file in UTF-8, such as\n"
    "      [consultant]\n"
    "      name=Dr. Jana Weiss\n"
    "      company=Weiss Building Biology\n"
    "      address=Main Street 1, 12345 Town\\nBack building\n"
    "      phone=+49 30 1234567\n"
    "      email=office@example.org\n"
    "      logo=logo.svg\n"
    "      [report]\n"
    "      client=Family Miller\n"
    "      site=Bedroom, second floor\n"
    "      date=12 and 13 March 2024\n"
    "      purpose=Long-term measurement of the sleeping place\n"
    "      findings=1. Move the bed away from the wall.\\n2. Fit a demand switch.\n"
    "  A value is the rest of the line after the first \"=\", trimmed and taken as\n"
    "  typed: commas, semicolons, quotes and # are part of it. \\n in a value is a line\n"
    "  break, \\\\ a backslash. Section and key names ignore case. The logo is a PNG,\n"
    "  JPEG or SVG file of at most 2 MB, its path relative to FILE's folder; a logo that\n"
    "  cannot be used is said and left out of the report. Lines that cannot be read,\n"
    "  unknown sections and keys are said and left out; a FILE that cannot be read\n"
    "  at all ends the command with status 2.",
    Bericht, true);

}  // namespace
