// zyvtool kml: a KML file of every channel and comment of a log along a GPX track.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "kmlexport.h"
#include "logladen.h"
#include "zahlformat.h"

namespace {

int KML(const std::vector<std::string>& args)
{
  const TOptionen opt(args, {"scale", "value", "step", "shift", "lang"});
  zyvtool::PruefeAufruf(opt, 3, "a log, a GPX file and the KML file");

  TKMLOptionen o;
  o.AlleKanaele = true;
  o.Skalierung = opt.Zahl("scale", 1);
  // The test is written negated so that NaN is refused too, since every comparison with NaN is
  // false.
  if (!(o.Skalierung > 0 && o.Skalierung <= 1e6))
    throw std::runtime_error("--scale must be a number of metres above 0");
  const std::string wert = opt.Wert("value", "max");
  if (wert == "min")
    o.Wertauswahl = wa_min;
  else if (wert == "max")
    o.Wertauswahl = wa_max;
  else if (wert == "avg")
    o.Wertauswahl = wa_avg;
  else
    throw std::runtime_error("--value: \"" + wert + "\" is not min, max or avg");
  const std::string schritt = opt.Wert("step", "0.1");
  // The step is compared as text and stored as a fraction of a day (86400 s): "0.1" gives 0.1 /
  // 86400, about 1.157e-6 days, while "0.10" is refused.
  if (schritt == "10")
    o.Zeitschritt = 10.0 / 86400;
  else if (schritt == "1")
    o.Zeitschritt = 1.0 / 86400;
  else if (schritt == "0.1")
    o.Zeitschritt = 0.1 / 86400;
  else
    throw std::runtime_error("--step: \"" + schritt + "\" is not 10, 1 or 0.1");
  const double verschiebung = opt.Zahl("shift", 0);
  // As with --scale, the negated range test also refuses NaN.
  if (!(verschiebung >= -1000000 && verschiebung <= 1000000))
    throw std::runtime_error("--shift must be between -1000000 and 1000000 seconds");

  const std::string& logDatei = opt.Positionen()[0];
  const std::string& gpxDatei = opt.Positionen()[1];
  const std::string& kmlDatei = opt.Positionen()[2];
  TMessung m;
  // The log is read with a fixed 1000 edge-mark columns, because kml has no --width.
  if (!zyvtool::LiesLog(m, logDatei, 1000)) return 1;
  // The position data is named after the log's file name without its folder.
  TPosDaten p(OhneVerzeichnis(logDatei));
  const TGPXErgebnis gelesen = p.LadeGPX(gpxDatei);
  if (!gelesen.Gelesen) {
    zyvtool::Meldung(gelesen.Meldung);
    return 1;
  }
  // A track needs at least two points, each with position and time.
  if (p.Track.size() < 2) {
    std::fprintf(stderr, "%s: no track of at least two points with position and time\n",
                 gpxDatei.c_str());
    return 1;
  }
  // An explicit --shift wins even when it is 0. Without it, the shift comes from the audio
  // recordings' start times, the track, and the log's first time (0 when the log has no rows).
  if (opt.Hat("shift")) {
    o.Zeitverschiebung = verschiebung / 86400;
  } else {
    std::vector<TDateTime> audioStarts;
    for (const auto& w : m.Audiodateien) audioStarts.push_back(w->Startzeit);
    // s is in seconds. Rounding s * 10 keeps tenths: s = 3.14 gives 31.4, then 31, then 3.1 s, and
    // the result is stored as days.
    const double s =
        StandardZeitverschiebung(audioStarts, p, m.Zeiten.empty() ? 0 : m.Zeiten.front());
    // The dialog's field holds tenths of a second.
    o.Zeitverschiebung = RundeGerade(s * 10) / 10 / 86400;
  }
  ErzeugeKML(p, m, o);
  // ErzeugeKML must fill p first, because SpeichereKML writes what p holds by then.
  const TKMLErgebnis erg = p.SpeichereKML(kmlDatei);
  if (!erg.Geschrieben) {
    zyvtool::Meldung(erg.Meldung);
    return 1;
  }
  std::printf("%s: %d channels, %zu track points, time shift %s s\n", kmlDatei.c_str(),
              m.KanalAnzahl(), p.Track.size(), FormatFixed(o.Zeitverschiebung * 86400, 1).c_str());
  return 0;
}

TBefehl kml(
    "kml",
    "zyvtool kml LOG GPX OUT.kml [--scale M] [--value min|max|avg] [--step 10|1|0.1]\n"
    "    [--shift S] [--lang de|en|fr|es]\n"
    "  Writes OUT.kml: every channel of LOG as a coloured line along the GPX track, its height\n"
    "  M metres per unit of the value (default 1), one point per step of 10, 1 or 0.1 s\n"
    "  (default 0.1) carrying the minimum, maximum (default) or average since the previous\n"
    "  point; every comment as a point. S is the meter's clock minus the GPS clock in seconds;\n"
    "  by default the first recording starts at the first waypoint, else the log's start minus\n"
    "  the track's start in whole hours. Nothing is written when anything fails.",
    KML);

}  // namespace
