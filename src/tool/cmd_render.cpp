// zyvtool render: the viewer's graph of a log as a picture for reports.

#include <QImage>
#include <QPainter>
#include <cstdio>

#include "befehle.h"
#include "graph.h"
#include "guiumgebung.h"
#include "logladen.h"

namespace {

int Render(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"width", "height", "from", "to", "lang"});
  zyvtool::PruefeAufruf(o, 2, "a log file and OUT.png", {"edges", "white"});
  const int breite = int(o.Ganzzahl("width", 1500)), hoehe = int(o.Ganzzahl("height", 1000));
  if (breite < 1 || hoehe < 1 || breite > 20000 || hoehe > 20000)
    throw std::runtime_error("the picture must be 1 to 20000 pixels wide and high");

  auto app = GuiUmgebung();
  TMessung m;
  if (!zyvtool::LiesLog(m, o.Positionen()[0], breite)) return 1;
  if (!zyvtool::SetzeBereich(o, m, "render")) return 2;
  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;

  TGraphOptionen g;
  g.Interaktiv = false;
  g.MitFlanken = o.Hat("edges");
  g.HintergrundWeiss = o.Hat("white");
  m.makestats(g.MitFlanken, breite);
  QImage bild(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::white);
  {
    QPainter p(&bild);
    double yMax = 0, yMin = 0;
    PaintGraph(m, p, bild.rect(), g, yMax, yMin);
  }
  if (!bild.save(QString::fromStdString(o.Positionen()[1]), "PNG"))
    throw std::runtime_error("cannot write " + o.Positionen()[1]);
  return 0;
}

TBefehl render("render",
               "zyvtool render LOG OUT.png [--width W] [--height H] [--from I] [--to I] [--edges] "
               "[--white] [--lang de|en|fr|es]\n"
               "  Reads LOG as the viewer does, shows every channel and writes the graph as a\n"
               "  W x H PNG picture (default 1500 x 1000) of the samples I..J (default: the range\n"
               "  the log sets). --edges draws the edge band above the plot, --white a white\n"
               "  background instead of the coloured guide-value bands.",
               Render);
}  // namespace
