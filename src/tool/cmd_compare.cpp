// zyvtool compare: a log beside its reference ("before"), aligned in time, as the viewer's
// File › Compare with shows them.

#include <cctype>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "befehle.h"
#include "bereichwahl.h"
#include "bericht.h"
#include "guiumgebung.h"
#include "logladen.h"
#include "details.h"
#include "sicherdatei.h"
#include "utf8text.h"
#include "vergleich.h"

namespace {

// Compares case-insensitively by lowering each character of s only, so ende must be written in
// lower case; "OUT.PDF" matches ".pdf".
bool Endet(const std::string& s, const std::string& ende)
{
  if (s.size() < ende.size()) return false;
  for (size_t i = 0; i < ende.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - ende.size() + i])) != ende[i])
      return false;
  return true;
}

// The channels one side has and the other lacks, on standard error: the table leaves them out.
void NenneOhnePartner(const TMessung& vorher, const TMessung& nachher, const TZuordnung& z)
{
  // Joins the channels as "name [unit]" separated by ", ", for example "Bx [nT], By [nT]".
  const auto liste = [](const TMessung& m, const std::vector<int32_t>& kanaele) {
    std::string s;
    for (int32_t k : kanaele)
      s += (s.empty() ? "" : ", ") + GueltigesUTF8(m.Kanal(k)->GetName()) + " [" +
           m.Kanal(k)->GetEinheit() + "]";
    return s;
  };
  if (!z.NurVorher.empty())
    zyvtool::Meldung(SprachtextMit(wOhnePartnerVorher, {liste(vorher, z.NurVorher)}));
  if (!z.NurNachher.empty())
    zyvtool::Meldung(SprachtextMit(wOhnePartnerNachher, {liste(nachher, z.NurNachher)}));
}

// Runs compare: it checks the target and options before reading anything, reads both logs and
// compares them over the whole of AFTER. The result goes to a PDF report, a TSV file or standard
// output. Returns 1 for a read or write failure, no channel pair or no common time; malformed
// options throw.
int Vergleich(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"align", "hours", "lang", "details"});
  zyvtool::PruefeAufruf(o, 3, "BEFORE, AFTER and OUT.pdf or OUT.tsv");
  const std::string ziel = o.Positionen()[2];
  // The target's ending chooses the output, and any other target is refused before a log is read.
  const bool pdf = Endet(ziel, ".pdf");
  if (!pdf && ziel != "-" && !Endet(ziel, ".tsv"))
    throw std::runtime_error(
        "OUT must end in .pdf or .tsv, or be - for the table on standard output");
  const std::optional<TStunden> stunden = zyvtool::Stunden(o);
  // Without --align the text "day" is read; the error message uses Wert without a default and so
  // quotes exactly what was given.
  const std::optional<TAusrichtung> ausrichtung = LiesAusrichtung(o.Wert("align", "day"));
  if (!ausrichtung)
    throw std::runtime_error("--align: \"" + o.Wert("align") +
                             "\" is not day, start or a number of seconds such as -3600");

  // The GUI environment and the details are needed only for the PDF; app is held until the
  // function returns, so it outlives SchreibeBericht.
  std::unique_ptr<QGuiApplication> app;
  TBerichtAngaben angaben;
  if (pdf) {
    app = GuiUmgebung();
    // A failing details file ends with status 2 before either log is read.
    if (!zyvtool::LiesDetails(o, angaben)) return 2;
  }
  TMessung vorher, nachher;
  if (!zyvtool::LiesLog(vorher, o.Positionen()[0], 1000)) return 1;
  if (!zyvtool::LiesLog(nachher, o.Positionen()[1], 1000)) return 1;
  // The whole overlap: not the visible range either log saved.
  const TVergleich v =
      Vergleiche(vorher, nachher, *ausrichtung, 0, int32_t(nachher.Zeiten.size()) - 1, stunden);
  // Unpaired channels are named before either failure check, so they appear even when the command
  // then ends with status 1.
  NenneOhnePartner(vorher, nachher, v.Zuordnung);
  if (v.Zuordnung.Paare.empty()) {
    zyvtool::Meldung("zyvtool compare: " + Sprachtext(wKeinPartner));
    return 1;
  }
  if (v.Gemeinsam.Leer) {
    zyvtool::Meldung("zyvtool compare: " + Sprachtext(wKeineGemeinsameZeit));
    return 1;
  }
  if (pdf) {
    // Every channel of AFTER is marked shown, so the report covers all of them, not only those the
    // log had shown.
    for (int i = 0; i < nachher.KanalAnzahl(); ++i) nachher.Angezeigt[size_t(i)] = true;
    TBerichtOptionen b;
    b.Bereich = {0, int32_t(nachher.Zeiten.size()) - 1};
    b.Stunden = stunden;
    b.Angaben = angaben;
    // The reference points at vorher, which lives until this function returns and so outlives the
    // report writing.
    b.Referenz = TBerichtReferenz{&vorher, *ausrichtung};
    b.NurVergleich = true;
    const TSchreibErgebnis erg = SchreibeBericht(nachher, QString::fromStdString(ziel), b);
    if (!erg.Geschrieben) {
      std::fprintf(stderr, "zyvtool compare: %s\n", erg.Meldung.toLocal8Bit().constData());
      return 1;
    }
    return 0;
  }
  // The table is built only for TSV or standard output; with "-" it is written directly with no
  // write check.
  const std::string tabelle = VergleichsTabelle(nachher, v);
  if (ziel == "-") {
    std::fputs(tabelle.c_str(), stdout);
    return 0;
  }
  try {
    // Writing goes through SchreibeDateiSicher; any exception it throws is reported and gives
    // status 1.
    SchreibeDateiSicher(ziel, [&](std::ostream& aus) { aus << tabelle; });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zyvtool compare: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Registered without the range flag: compare takes no --from or --to, and its help leaves out
// BereichHilfe.
TBefehl compare(
    "compare",
    "zyvtool compare BEFORE AFTER OUT.pdf|OUT.tsv [--align day|start|SECONDS]\n"
    "    [--hours H1-H2] [--lang de|en|fr|es] [--details FILE]\n"
    "  Reads the logs BEFORE and AFTER as the viewer does and compares them over the time\n"
    "  both cover once BEFORE is aligned, both ends included, the times at whole\n"
    "  milliseconds: --align day (the default) shifts BEFORE by the whole number of days\n"
    "  nearest to the distance of the two first samples, so that clock times coincide\n"
    "  (two nights a week apart); start makes the first samples coincide; a number of\n"
    "  seconds shifts BEFORE by that much (positive: later). Channels are paired by name\n"
    "  and unit, the rest by column order among the channels of the same unit; channels\n"
    "  without a partner are named on standard error. Both sides are assessed as zyvtool\n"
    "  assess does, the rows the meter flagged left out; --hours keeps only the samples\n"
    "  whose time of day (on each log's own clock) lies from H1 (included) to H2\n"
    "  (excluded), as hh:mm-hh:mm. OUT.pdf: the comparison page as an A4 PDF in the chosen\n"
    "  language (default: English), under the head of AFTER's report: both logs' facts,\n"
    "  per unit a graph of both over the common time (before pale and thin, after in\n"
    "  colour) and per channel before, after and the change of its maximum, average,\n"
    "  95 % value, time above the first and second guide value, and grade; --details\n"
    "  FILE as for zyvtool report. OUT.tsv (- for standard output): a header line, then\n"
    "  per paired channel and measure a TAB-separated line: the channel's name and unit in\n"
    "  AFTER, the measure (max, mean and p95 of the magnitudes, above_t1 and above_t2: the\n"
    "  share of the time at or above the unit's first and second guide value in %), the\n"
    "  value before, after, and the change: in % of the value before for max, mean and\n"
    "  p95, in percentage points for the shares; numbers with 17 significant digits,\n"
    "  empty where there is none (a change from 0, a unit without guide values). No\n"
    "  common time or no pair ends the command with status 1, a malformed option with\n"
    "  status 2. An existing OUT is replaced only when the new one is complete.",
    Vergleich);

}  // namespace
