// zyvtool render: the viewer's graph of a log as a picture for reports.

#include <QFileInfo>
#include <QPainter>
#include <cstdio>

#include "befehle.h"
#include "bereichwahl.h"
#include "bilddatei.h"
#include "graph.h"
#include "guiumgebung.h"
#include "logladen.h"

namespace {

int Render(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"width", "height", "from", "to", "lang"});
  // The command takes two paths, the log and OUT, and accepts the flags --edges and --white.
  zyvtool::PruefeAufruf(o, 2, "a log file and OUT.png, OUT.svg or OUT.pdf", {"edges", "white"});
  const QString ziel = QString::fromStdString(o.Positionen()[1]);
  if (BildFormatVon(ziel) == TBildFormat::Unbekannt)
    throw std::runtime_error("OUT must end in .png, .svg or .pdf");
  // Both sizes default to 1500 x 1000 and must each lie in 1..20000.
  const int breite = int(o.Ganzzahl("width", 1500)), hoehe = int(o.Ganzzahl("height", 1000));
  if (breite < 1 || hoehe < 1 || breite > 20000 || hoehe > 20000)
    throw std::runtime_error("the picture must be 1 to 20000 pixels wide and high");

  // The GUI environment is created before reading and is held until the command returns, which
  // covers the drawing.
  auto app = GuiUmgebung();
  TMessung m;
  // The picture width is the reader's edge-mark width too, and makestats below uses it again.
  if (!zyvtool::LiesLog(m, o.Positionen()[0], breite)) return 1;
  if (!zyvtool::SetzeBereich(o, m, "render")) return 2;
  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;

  TGraphOptionen g;
  // The graph is drawn for a file, not for the interactive viewer.
  g.Interaktiv = false;
  g.MitFlanken = o.Hat("edges");
  g.HintergrundWeiss = o.Hat("white");
  // Statistics are made over the range SetzeBereich chose, with the edge flag the graph draws
  // with, before any painting.
  m.makestats(g.MitFlanken, breite);
  const TSchreibErgebnis erg =
      SchreibeBild(ziel, QSize(breite, hoehe), [&](QPainter& p) {
        double yMax = 0, yMin = 0;
        // The graph fills the whole picture from its top-left corner.
        PaintGraph(m, p, QRect(0, 0, breite, hoehe), g, yMax, yMin);
      }, Qt::white, QFileInfo(QString::fromStdString(o.Positionen()[0])).fileName());
  if (!erg.Geschrieben) {
    std::fprintf(stderr, "zyvtool render: %s\n", erg.Meldung.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

TBefehl render(
    "render",
    "zyvtool render LOG OUT.png|OUT.svg|OUT.pdf [--width W] [--height H] [--from START]\n"
    "    [--to END] [--edges] [--white] [--lang de|en|fr|es]\n"
    "  Reads LOG as the viewer does, shows every channel and writes the graph of the\n"
    "  rows START..END (default: the range the log sets) as a W x H picture (default\n"
    "  1500 x 1000 pixels). The extension chooses the format: PNG, SVG or PDF; in SVG\n"
    "  and PDF curves, bands, grid and texts are vectors, a PDF is one page of the\n"
    "  picture's size at 96 pixels per inch. --edges draws the edge band above the\n"
    "  plot, --white a white background instead of the coloured guide-value bands. A\n"
    "  single row has no curve: the picture is the viewer's empty graph, crossed, with\n"
    "  the sample's time. An existing OUT is replaced only when the new picture is\n"
    "  complete.",
    Render, true);
}  // namespace
