// zyvtool mpm: the colour maps of a multi-point file as one picture, as "Copy all" makes it.
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "befehle.h"
#include "guiumgebung.h"
#include "mpbilder.h"
#include "mpdatei.h"

namespace {

int Mpm(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {});
  if (opt.Positionen().size() != 2 || !opt.Unbekannt({}).empty()) {
    std::fputs("Usage: zyvtool mpm FILE OUT.png\n", stderr);
    return 2;
  }
  const std::string& datei = opt.Positionen()[0];
  const std::string& ziel = opt.Positionen()[1];
  const TMPLesergebnis erg = LeseMPDatei(datei);
  if (!erg.Ok()) {
    std::fprintf(stderr, "zyvtool mpm: %s: %s\n", datei.c_str(), erg.Fehler.c_str());
    return 1;
  }
  if (erg.Datensaetze.empty()) {
    std::fprintf(stderr, "zyvtool mpm: %s: the file names no channel\n", datei.c_str());
    return 1;
  }
  const auto app = GuiUmgebung();
  const QImage bild = MPGesamtbild(erg.Datensaetze);
  if (!bild.save(QString::fromStdString(ziel), "PNG")) {
    std::fprintf(stderr, "zyvtool mpm: cannot write %s\n", ziel.c_str());
    return 1;
  }
  return 0;
}

TBefehl mpm("mpm",
            "zyvtool mpm FILE OUT.png\n"
            "  Draws the colour maps of a multi-point file (*.4PM, *.6PM, *.9PM) into one PNG\n"
            "  picture, each channel with its name, point values and threshold legend.",
            Mpm);

}  // namespace
