// zyvtool render: the viewer's graph of a log as a picture for reports.

#include <QImage>
#include <QPainter>
#include <cstdio>

#include "befehle.h"
#include "graph.h"
#include "guiumgebung.h"
#include "logleser.h"

namespace {

int Render(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"width", "height", "from", "to"});
  for (const auto& u : o.Unbekannt({"edges", "white"}))
    throw std::runtime_error("unknown option " + u);
  if (o.Positionen().size() != 2) throw std::runtime_error("needs LOG and OUT.png");
  const int breite = int(o.Ganzzahl("width", 1500)), hoehe = int(o.Ganzzahl("height", 1000));
  if (breite < 1 || hoehe < 1 || breite > 20000 || hoehe > 20000)
    throw std::runtime_error("the picture must be 1 to 20000 pixels wide and high");

  auto app = GuiUmgebung();
  TMessung m;
  TLadeOptionen lade;
  lade.Breite = breite;
  const TLadeErgebnis erg = LadeDatei(m, o.Positionen()[0], lade);
  for (const auto& meldung : erg.Meldungen) std::fprintf(stderr, "%s\n", meldung.c_str());
  if (erg.Art != TLadeArt::Gelesen) return 1;

  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;
  const int32_t letzter = int32_t(m.Zeiten.size()) - 1;
  m.ViewFrom = int32_t(o.Ganzzahl("from", m.ViewFrom));
  m.ViewTo = int32_t(o.Ganzzahl("to", m.ViewTo));
  if (m.ViewFrom < 0 || m.ViewTo > letzter || m.ViewFrom >= m.ViewTo)
    throw std::runtime_error("--from and --to must lie in 0.." + std::to_string(letzter) +
                             " with from below to");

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
               "[--white]\n"
               "  Reads LOG as the viewer does, shows every channel and writes the graph as a\n"
               "  W x H PNG picture (default 1500 x 1000) of the samples I..J (default: the range\n"
               "  the log sets). --edges draws the edge band above the plot, --white a white\n"
               "  background instead of the coloured guide-value bands.",
               Render);
}  // namespace
