// zyvtool resave: a log read and written again, as opening and saving it in the viewer would.

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "logladen.h"
#include "logschreiber.h"

namespace {

int Neuschreiben(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"lang"});
  // The command takes two paths, the log and the output, and --lang is its only option.
  zyvtool::PruefeAufruf(opt, 2, "a log file and an output file");

  TMessung m;
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], 1000)) return 1;

  const std::string& aus = opt.Positionen()[1];
  TSpeicherOptionen so;
  // Progress is drawn only when standard error is a terminal, so redirected output gets no
  // carriage-return lines.
  const bool terminal = ::isatty(2) == 1;
  if (terminal)
    so.Fortschritt = [](double anteil) {
      std::fprintf(stderr, "\r%s %3d%%", Sprachtext(wspeichere).c_str(),
                   static_cast<int>(anteil * 100 + 0.5));
      std::fflush(stderr);
    };
  const TSpeicherErgebnis erg = SpeichereDatei(m, aus, so);
  // Thirty blanks between carriage returns wipe the progress line before any message that follows.
  if (terminal) std::fprintf(stderr, "\r%*s\r", 30, "");
  // Status 0 only when the file was saved; every other outcome gives status 1.
  switch (erg.Art) {
    case TSpeicherArt::Gespeichert:
      return 0;
    case TSpeicherArt::LeererBereich:
      std::fprintf(stderr, "%s: the log has a single row; the viewer saves nothing then\n",
                   aus.c_str());
      return 1;
    case TSpeicherArt::QLG:
      std::fprintf(stderr, "%s: QLG files are not written\n", aus.c_str());
      return 1;
    case TSpeicherArt::Fehler:
      zyvtool::Meldung(erg.Meldung);
      return 1;
    case TSpeicherArt::Abgebrochen:  // nothing here asks to stop
      return 1;
  }
  // Reached only for a value that none of the cases above names.
  return 1;
}

TBefehl resave("resave",
               "zyvtool resave LOG OUT [--lang de|en|fr|es]\n"
               "  Reads LOG as the viewer does and writes it to OUT as the viewer's Save would\n"
               "  (OUT is replaced only once it is written completely). --lang chooses the\n"
               "  language of messages and of the display names in the edge-criterion lines.\n"
               "  A refused file or a failed write exits with status 1.",
               Neuschreiben);

}  // namespace
