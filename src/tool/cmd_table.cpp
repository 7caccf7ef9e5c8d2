// zyvtool table: the value table of a log with every channel shown, as the viewer's value
// table window computes it.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "logladen.h"
#include "malen.h"
#include "werttabelle.h"

namespace {

// Picks the value paired with the option's text. An absent option gives the default, and only an
// exact match counts: "--sep colon" throws "is not one of tab, comma, semicolon".
template <typename T>
T Auswahl(const TOptionen& opt, const std::string& name,
          const std::vector<std::pair<const char*, T>>& werte, T vorgabe)
{
  if (!opt.Hat(name)) return vorgabe;
  const std::string w = opt.Wert(name);
  std::string liste;
  for (const auto& [text, wert] : werte) {
    if (w == text) return wert;
    // The list is built while searching, so on a mismatch it names every choice, in the order
    // given.
    liste += (liste.empty() ? "" : ", ") + std::string(text);
  }
  throw std::runtime_error("--" + name + ": \"" + w + "\" is not one of " + liste);
}

int Tabelle(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"moments", "kind", "delay", "duration", "sep", "decimal", "lang"});
  // The command takes one path, the log.
  zyvtool::PruefeAufruf(opt, 1, "one log file");

  TWerttabOptionen o;
  o.WertArt = Auswahl<TWertArt>(
      opt, "kind",
      {{"current", wt_moment}, {"max", wt_maximum}, {"avg", wt_mittel}, {"min", wt_minimum}},
      wt_maximum);
  // The defaults are the window's: -3.0 s delay and 2.9 s duration.
  o.Verzoegerung = opt.Zahl("delay", -3.0);
  o.Dauer = opt.Zahl("duration", 2.9);
  // The negated range tests also refuse NaN.
  if (!(o.Verzoegerung >= -100 && o.Verzoegerung <= 100))
    throw std::runtime_error("--delay must be between -100 and 100 seconds");
  if (!(o.Dauer >= 0 && o.Dauer <= 100))
    throw std::runtime_error("--duration must be between 0 and 100 seconds");
  o.Spaltentrenner =
      Auswahl<char>(opt, "sep", {{"tab", '\t'}, {"comma", ','}, {"semicolon", ';'}}, '\t');
  o.Dezimaltrenner = Auswahl<char>(opt, "decimal", {{"comma", ','}, {"point", '.'}},
                                   Dezimaltrenner() == ',' ? ',' : '.');
  // Dates and times are written as the viewer's text for them.
  o.DatumText = [](TDateTime t) { return DatumZeitText(t).toStdString(); };

  TMessung m;
  if (!zyvtool::LiesLog(m, opt.Positionen()[0], 1000)) return 1;
  // Every channel is shown, so the table has one value column per channel.
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[static_cast<size_t>(i)] = true;
  // The moments are chosen only after reading, because the default depends on the log's comments
  // and recordings.
  o.Zeitpunkt = Auswahl<TZeitpunktArt>(opt, "moments",
                                       {{"comments", zp_kommentar},
                                        {"audio-start", zp_audioanfang},
                                        {"audio-middle", zp_audiomitte},
                                        {"audio-end", zp_audioende}},
                                       StandardZeitpunkt(m));
  // The table is computed from the measurement and the options, and printed as text.
  std::fputs(BerechneWerttabelle(m, o).Text().c_str(), stdout);
  return 0;
}

TBefehl table(
    "table",
    "zyvtool table LOG [--moments comments|audio-start|audio-middle|audio-end]\n"
    "    [--kind current|max|avg|min] [--delay S] [--duration S]\n"
    "    [--sep tab|comma|semicolon] [--decimal comma|point] [--lang de|en|fr|es]\n"
    "  Prints the value table of every channel over the visible range the log sets (else\n"
    "  all rows), as the viewer's value table window shows it: a header line, then one line\n"
    "  per comment or audio recording with its date and time, one value per channel and its\n"
    "  label. Defaults as the window's: the comments (the audio starts when there are more\n"
    "  recordings than comments), the maximum by magnitude, delay -3.0 s, duration 2.9 s,\n"
    "  tabs, the locale's decimal separator.",
    Tabelle);

}  // namespace
