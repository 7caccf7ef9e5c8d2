// zyvtool mpm: the colour maps of a multi-point file as one picture, as "Copy all" makes it.
#include <QFileInfo>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "befehle.h"
#include "bilddatei.h"
#include "guiumgebung.h"
#include "mpbilder.h"
#include "mpdatei.h"
#include "utf8text.h"

namespace {

// A line of the file fit for a terminal, or empty when it is no text at all.
std::string Lesbar(std::string_view zeile)
{
  // UTF8Schnitt gives the byte length of the cut for a limit of 60. When that is shorter than the
  // line, the quote ends in "..." to show it was cut.
  constexpr size_t max = 60;
  // An empty or invalid UTF-8 line gives the empty result, which callers read as "not text".
  if (zeile.empty() || !IstUTF8(zeile)) return {};
  // Any control character except tab, and DEL, makes the line unprintable: a line holding a NUL or
  // a carriage return is refused as a whole.
  for (char c : zeile)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return {};
  const size_t n = UTF8Schnitt(zeile, max);
  return "\"" + std::string(zeile.substr(0, n)) + (n < zeile.size() ? "...\"" : "\"");
}

// Why the file was refused, in words and printable whatever the file holds.
std::string Grund(const TMPLesergebnis& erg)
{
  // zeile is empty both for an empty line and for one that is not text. The Kopf case tells these
  // apart by looking at erg.Zeile itself.
  const std::string zeile = Lesbar(erg.Zeile);
  const std::string nr = std::to_string(erg.FehlerZeile);
  // A binary file whose first bytes happen to split into enough fields.
  for (const auto& ds : erg.Datensaetze)
    if (Lesbar(ds->Bezeichnung).empty())
      return "not a multi-point file: its first line is not text";
  switch (erg.Art) {
    case TMPFehler::Kopf:
      // The line has bytes, but Lesbar refused them.
      if (zeile.empty() && !erg.Zeile.empty())
        return "not a multi-point file: its first line is not text";
      return "not a multi-point file: its first line names no unit codes and channels separated "
             "by \";\"" +
             (zeile.empty() ? std::string(" (the line is empty)") : ": " + zeile);
    case TMPFehler::KeinPunkt:
      return "not a multi-point file: no point line follows the header";
    case TMPFehler::ZuVielePunkte:
      return "line " + nr + ": more point lines than the " + std::to_string(MPMaxPunkte) +
             " a multi-point file holds";
    case TMPFehler::ZuWenigFelder: {
      // The reader's message, without the line it quotes as read.
      const std::string text = erg.Fehler.substr(0, erg.Fehler.find('\n'));
      return text + (zeile.empty() ? ", and the line is not text" : ": " + zeile);
    }
    default:
      // Any other kind of error passes on the reader's own text, made valid UTF-8 for the
      // terminal.
      return GueltigesUTF8(erg.Fehler);
  }
}

int Mpm(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {});
  // No option takes a value, and --white is the only flag accepted. Anything else, or a count of
  // paths other than two, prints the usage line and gives status 2.
  if (opt.Positionen().size() != 2 || !opt.Unbekannt({"white"}).empty()) {
    std::fputs("Usage: zyvtool mpm FILE OUT.png|OUT.svg|OUT.pdf [--white]\n", stderr);
    return 2;
  }
  const std::string& datei = opt.Positionen()[0];
  const QString ziel = QString::fromStdString(opt.Positionen()[1]);
  // The extension is checked before the file is read, so a wrong OUT fails at once with status 2.
  if (BildFormatVon(ziel) == TBildFormat::Unbekannt) {
    std::fputs("zyvtool mpm: OUT must end in .png, .svg or .pdf\n", stderr);
    return 2;
  }
  const TMPLesergebnis erg = LeseMPDatei(datei);
  if (!erg.Ok()) {
    std::fprintf(stderr, "zyvtool mpm: %s: %s\n", datei.c_str(), Grund(erg).c_str());
    return 1;
  }
  // A file that reads but names no channel is still refused, with status 1.
  if (erg.Datensaetze.empty()) {
    std::fprintf(stderr, "zyvtool mpm: %s: the file names no channel\n", datei.c_str());
    return 1;
  }
  // The GUI environment is held in app until the command returns, so it lasts through the drawing
  // below.
  const auto app = GuiUmgebung();
  // The size follows the number of datasets. The lambda draws every map into the painter. The
  // background is white with --white, else MPKopierHintergrund. The input's file name without its
  // folder is passed along.
  const TSchreibErgebnis geschrieben = SchreibeBild(
      ziel, MPGesamtGroesse(erg.Datensaetze.size()),
      [&](QPainter& p) { MaleMPGesamtbild(p, erg.Datensaetze); },
      opt.Hat("white") ? QColor(Qt::white) : MPKopierHintergrund(),
      QFileInfo(QString::fromStdString(datei)).fileName());
  if (!geschrieben.Geschrieben) {
    std::fprintf(stderr, "zyvtool mpm: %s\n", geschrieben.Meldung.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

TBefehl mpm("mpm",
            "zyvtool mpm FILE OUT.png|OUT.svg|OUT.pdf [--white]\n"
            "  Draws the colour maps of a multi-point file (*.4PM, *.6PM, *.9PM) into one\n"
            "  picture, each channel with its name, point values and threshold legend, as the\n"
            "  multi-point window's \"Copy all\" does. The extension chooses the format: PNG,\n"
            "  SVG or PDF; in SVG and PDF the colour fill is embedded as an image, names,\n"
            "  values and legend stay vectors. --white puts the maps on white instead of light\n"
            "  grey. An existing OUT is replaced only when the new picture is complete.",
            Mpm);

}  // namespace
