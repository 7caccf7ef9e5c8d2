// zyvtool report: the A4 PDF report of a log, as the viewer's File › Report writes it.

#include <cstdio>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "bericht.h"
#include "guiumgebung.h"
#include "logladen.h"

namespace {

int Bericht(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"from", "to", "lang"});
  zyvtool::PruefeAufruf(o, 2, "a log file and OUT.pdf", {"edges", "white"});
  const QString ziel = QString::fromStdString(o.Positionen()[1]);
  if (BildFormatVon(ziel) != TBildFormat::PDF)
    throw std::runtime_error("the report is a PDF file: OUT must end in .pdf");

  auto app = GuiUmgebung();
  TMessung m;
  std::vector<std::string> hinweise;  // the reader's messages: the report's notes on the data
  if (!zyvtool::LiesLog(m, o.Positionen()[0], 1000, &hinweise)) return 1;
  if (!zyvtool::SetzeBereich(o, m, "report")) return 2;
  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;

  TBerichtOptionen b;
  b.Bereich = {m.ViewFrom, m.ViewTo};
  b.Graph.MitFlanken = o.Hat("edges");
  b.Graph.HintergrundWeiss = o.Hat("white");
  b.Hinweise = hinweise;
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
    "    [--lang de|en|fr|es]\n"
    "  Reads LOG as the viewer does, shows every channel and writes the report of the rows\n"
    "  START..END (default: the range the log sets) as an A4 PDF in the chosen language\n"
    "  (default: English): the title, file, first and last sample, duration, rows and\n"
    "  recording mode; the graph; every channel's statistics and histogram; the comments\n"
    "  with each channel's value at them; the audio notes; page numbers. The report of a\n"
    "  single row says that it has no course and no statistics and gives the sample's\n"
    "  values instead. --edges draws the edge band above the graph, --white a white\n"
    "  background instead of the coloured guide-value bands. An existing OUT is replaced\n"
    "  only when the new report is complete.",
    Bericht, true);

}  // namespace
