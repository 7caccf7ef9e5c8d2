// zyvtool config: CONFIG.ZYV for the meter's memory card from a preset, as the settings editor
// writes it, for preparing many meters by script.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "befehle.h"
#include "configzyv.h"
#include "voreinst.h"

namespace {

// "YYYY-MM-DD hh:mm:ss"
TDateTime LeseZeitpunkt(const TOptionen& o, const std::string& name)
{
  // All six fields must be read, and %n must reach the end of the text, so trailing characters are
  // refused. The field widths cap each number, a year at four digits. TryEncodeDateTime then
  // refuses impossible dates such as a 30th of February.
  const std::string s = o.Wert(name);
  TDatumZeit d;
  int gelesen = 0;
  TDateTime t = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &d.Jahr, &d.Monat, &d.Tag, &d.Stunde,
                  &d.Minute, &d.Sekunde, &gelesen) != 6 ||
      gelesen != static_cast<int>(s.size()) || !TryEncodeDateTime(d, t))
    throw std::runtime_error("--" + name + ": \"" + s + "\" is no time \"YYYY-MM-DD hh:mm:ss\"");
  return t;
}

// Runs config: --expert is the only accepted flag and exactly one positional argument, the output
// file. It builds a TConfigZYV from presets, switch times and clock, writes it, and prints how
// many records the written file holds.
int Config(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"preset", "on", "off", "time"});
  if (const auto u = o.Unbekannt({"expert"}); !u.empty())
    throw std::runtime_error("unknown option " + u[0]);
  if (o.Positionen().size() != 1) throw std::runtime_error("give exactly one output file");
  const std::string aus = o.Positionen()[0];
  // A global set before the presets are read; it decides below whether the internal page is filled
  // and whose presets an error lists.
  Expertenmodus = o.Hat("expert");

  // The presets as the settings editor has them: factory ones first, named in the language of
  // the environment, then those of the working directory's preset file.
  SpracheErmitteln({"zyvtool"});
  const TVoreinstLesen gelesen = VoreinstellungenInitialisieren();
  for (const auto& m : gelesen.Meldungen) std::fprintf(stderr, "preset file: %s\n", m.c_str());

  // Each page starts from its first preset, as the wizard's choosers do; --preset replaces
  // the one of its page.
  TConfigZYV c;
  // Every setting starts at -1; a setting on none of the pages used here keeps that value.
  c.Einstellwerte.fill(-1);
  std::vector<TEinstSeite> seiten = {esGereinstellungen};
  if (Expertenmodus) seiten.push_back(esIntern);
  const std::string gewuenscht = o.Wert("preset");
  // No --preset counts as found, so only a name that matches on no page used here fails.
  bool gefunden = gewuenscht.empty();
  std::string benutzt;
  for (TEinstSeite k : seiten) {
    const TVoreinst* wahl = nullptr;
    for (const auto& v : Voreinstellungen) {
      if (v.Seite != k) continue;
      // The page's first preset is taken unless a preset with the requested name follows. A match
      // replaces it and ends that page's search, so other pages keep their first preset.
      if (!wahl) wahl = &v;
      if (!gewuenscht.empty() && v.Name == gewuenscht) {
        wahl = &v;
        gefunden = true;
        break;
      }
    }
    if (!wahl) continue;
    // Collects each page's chosen name in quotes, e.g. "A", "B", for the summary line.
    benutzt += (benutzt.empty() ? "\"" : ", \"") + wahl->Name + "\"";
    for (int i = 0; i < EinstAnzahl; ++i) {
      const auto e = static_cast<TEinstellung>(i);
      // Only the settings that AufSeite assigns to this page are taken from its preset, each
      // through ZulaessigerWert.
      if (AufSeite(e, k)) c.Einstellwerte[i] = ZulaessigerWert(e, wahl->Einstellwerte[i]);
    }
  }
  if (!gefunden) {
    std::string namen;
    // The list names only the presets of the pages that were searched, so internal ones appear
    // only with --expert.
    for (const auto& v : Voreinstellungen)
      if (v.Seite == esGereinstellungen || (Expertenmodus && v.Seite == esIntern))
        namen += "\n  " + v.Name;
    throw std::runtime_error("no preset \"" + gewuenscht + "\"; the presets are:" + namen);
  }

  if (o.Hat("off") && !o.Hat("on")) throw std::runtime_error("--off needs --on");
  if (o.Hat("on")) {
    c.SetEinschaltzeit(LeseZeitpunkt(o, "on"));
    // A switch-on time that SetEinschaltzeit leaves at 0 is refused with the earliest allowed
    // time.
    if (c.Einschaltzeit == 0) throw std::runtime_error("--on must lie after 1980-01-01 00:00:00");
  }
  if (o.Hat("off")) {
    c.SetAusschaltzeit(LeseZeitpunkt(o, "off"));
    // The switch-off time must lie strictly after the switch-on time; an equal one is refused.
    if (c.Ausschaltzeit <= c.Einschaltzeit) throw std::runtime_error("--off must lie after --on");
  }
  c.Zeit = o.Hat("time") ? LeseZeitpunkt(o, "time") : Jetzt();

  SchreibeKonfiguration(c, aus);
  std::error_code ec;
  // The size is read with an error code, so a failed query prints 0 records instead of throwing;
  // the count is the size divided by KonfigSatzLaenge, rounded down.
  const auto groesse = std::filesystem::file_size(aus, ec);
  std::printf("%s: %llu records from %s\n", aus.c_str(),
              static_cast<unsigned long long>(ec ? 0 : groesse / KonfigSatzLaenge),
              benutzt.c_str());
  return 0;
}

TBefehl config(
    "config",
    "zyvtool config OUT [--preset NAME] [--expert] [--on \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                   [--off \"YYYY-MM-DD hh:mm:ss\"] [--time \"YYYY-MM-DD hh:mm:ss\"]\n"
    "  Writes CONFIG.ZYV to OUT as the settings editor does: the settings of a preset (default:\n"
    "  the first one, the factory nT preset; the presets are the factory ones and those of\n"
    "  ZYVsoft.ini or ZYVset.set in the working directory), the switch-on time and, with it,\n"
    "  the switch-off time, and the device clock set to --time or now. --expert also writes\n"
    "  the internal settings. The meter's own records of an existing OUT are kept; OUT is\n"
    "  replaced only once the new file is complete.",
    Config);

}  // namespace
