// zyvtool survey: many places in one report, from a survey file or a folder of logs; its
// summary as TAB-separated text; a survey file for a folder.

#include <cstdio>
#include <filesystem>
#include <string>

#include "befehle.h"
#include "guiumgebung.h"
#include "logladen.h"
#include "details.h"
#include "umfragebericht.h"
#include "umfragebewertung.h"
#include "umfrageordner.h"
#include "zeitmessung.h"

namespace {

// The survey of a file or of a folder's places; false (after saying why) when there is none.
bool LiesQuelle(const std::string& quelle, TUmfrage& u)
{
  // The error_code form keeps is_directory from throwing. A path that cannot be checked counts as
  // no folder and is then read as a survey file.
  std::error_code fehler;
  if (std::filesystem::is_directory(quelle, fehler)) {
    const TOrdnerMessorte o = OrdnerMessorte(quelle);
    // The skipped files are reported even when the folder then fails to read.
    for (const std::string& s : o.Uebersprungen) std::fprintf(stderr, "%s\n", s.c_str());
    if (!o.Gelesen) {
      std::fprintf(stderr, "%s\n", o.Fehler.c_str());
      return false;
    }
    // A folder fills only the places, so the survey's other fields keep their defaults.
    u.Messorte = o.Messorte;
    return true;
  }
  const TUmfrageLesen l = LiesUmfrage(quelle);
  for (const std::string& m : l.Meldungen)
    std::fprintf(stderr, "%s%s\n", l.Gelesen ? (quelle + ": ").c_str() : "", m.c_str());
  if (!l.Gelesen) return false;
  // A survey file replaces the whole survey, not just its places.
  u = l.Umfrage;
  return true;
}

// Reads and assesses the places, timed as every log command's reading is.
std::vector<TMessortDaten> Lies(const TUmfrage& u, const TUmfrageOptionen& o = {})
{
  QElapsedTimer uhr;
  uhr.start();
  // The places are read and assessed in one call, between the start of the timer and the log line.
  std::vector<TMessortDaten> orte = LiesMessorte(u, o);
  size_t zeilen = 0;
  for (const TMessortDaten& d : orte)
    if (d.Messung) zeilen += d.Messung->Zeiten.size();
  qCDebug(zyvTiming, "read: %.1f ms, %zu rows", Millisekunden(uhr), zeilen);
  return orte;
}

// The places that could not be read, said on standard error; how many.
size_t MeldeFehlende(const std::vector<TMessortDaten>& orte)
{
  size_t n = 0;
  for (const TMessortDaten& d : orte) {
    // A place's notes are reported whether or not it was read, each prefixed with its file.
    for (const std::string& h : d.Hinweise) zyvtool::Meldung(d.Ort.Datei + ": " + h);
    // Only places that were not read are counted.
    if (d.Gelesen) continue;
    zyvtool::Meldung(d.Fehler);
    ++n;
  }
  return n;
}

int Neu(const TOptionen& o)
{
  // The command takes two paths, a folder and the target, with --new allowed as a flag.
  zyvtool::PruefeAufruf(o, 2, "a folder and OUT.zyvsurvey", {"new"});
  const std::string ordner = o.Positionen()[0], ziel = o.Positionen()[1];
  std::error_code fehler;
  // The folder test comes first, so a survey file given here is refused instead of being read.
  if (!std::filesystem::is_directory(ordner, fehler))
    throw std::runtime_error(ordner + " is not a folder");
  TUmfrage u;
  if (!LiesQuelle(ordner, u)) return 1;
  // --lang, when given, is stored in the survey file as its language.
  if (o.Hat("lang")) u.Sprache = o.Wert("lang");
  SchreibeUmfrage(u, ziel);
  return 0;
}

int Tabelle(const TOptionen& o)
{
  // The command takes one path, the survey file or folder, with --tsv allowed as a flag.
  zyvtool::PruefeAufruf(o, 1, "a survey file or a folder", {"tsv"});
  TUmfrage u;
  // A survey that cannot be read at all gives status 2.
  if (!LiesQuelle(o.Positionen()[0], u)) return 2;
  // The survey's own language is applied only when --lang did not choose one.
  if (!o.Hat("lang") && !u.Sprache.empty()) zyvtool::SetzeSprache(u.Sprache);
  // The summary's columns are the places' own: no "before" log is read for them.
  TUmfrageOptionen lo;
  lo.MitVorher = false;
  const std::vector<TMessortDaten> orte = Lies(u, lo);
  const size_t fehlend = MeldeFehlende(orte);
  // The summary is printed even when some places failed, and it holds the places that were read.
  std::fputs(UebersichtTSV(orte, Uebersicht(orte, u.Rangfolge)).c_str(), stdout);
  // Status 1 only when every place failed and there was at least one. For example, 5 places with 2
  // failed give status 3, and an empty survey gives status 0.
  if (fehlend == orte.size() && !orte.empty()) return 1;
  return fehlend > 0 ? 3 : 0;
}

int Bericht(const TOptionen& o)
{
  zyvtool::PruefeAufruf(o, 2, "a survey file or a folder, and OUT.pdf");
  const QString ziel = QString::fromStdString(o.Positionen()[1]);
  if (BildFormatVon(ziel) != TBildFormat::PDF)
    throw std::runtime_error("the survey report is a PDF file: OUT must end in .pdf");
  // The GUI environment is created before reading and is held through the writing of the PDF.
  auto app = GuiUmgebung();
  TUmfrage u;
  if (!LiesQuelle(o.Positionen()[0], u)) return 2;
  // The survey's language is set before Sprache is copied below, so the report uses it unless
  // --lang was given.
  if (!o.Hat("lang") && !u.Sprache.empty()) zyvtool::SetzeSprache(u.Sprache);
  TUmfrageBerichtOptionen b;
  b.Sprache = Sprache;
  b.Angaben = u.Angaben;
  b.Rangfolge = u.Rangfolge;
  // The details are read after the survey's client fields are copied, so the --details file can
  // override them. A details file that cannot be used gives status 2.
  if (!zyvtool::LiesDetails(o, b.Angaben)) return 2;
  // Default options: unlike --tsv, the before logs are read here for the comparisons.
  std::vector<TMessortDaten> orte = Lies(u);
  const size_t fehlend = MeldeFehlende(orte);
  bool ohneVergleich = false;
  // Each before log that failed is said, and that place is reported without its comparison.
  for (const TMessortDaten& d : orte)
    if (!d.VorherFehler.empty()) {
      zyvtool::Meldung(d.VorherFehler);
      ohneVergleich = true;
    }
  // With no places at all, both counts are 0, so an empty survey also gives status 1 and writes no
  // report.
  if (fehlend == orte.size()) {
    std::fputs("zyvtool survey: no place could be read; no report was written\n", stderr);
    return 1;
  }
  const TSchreibErgebnis erg = SchreibeUmfragebericht(orte, ziel, b);
  if (!erg.Geschrieben) {
    std::fprintf(stderr, "zyvtool survey: %s\n", erg.Meldung.toLocal8Bit().constData());
    return 1;
  }
  // Status 3 when a place was left out or a comparison was dropped; 0 when everything was read.
  return fehlend > 0 || ohneVergleich ? 3 : 0;
}

int Umfrage(const std::vector<std::string>& args)
{
  // --lang and --details take values. --new is checked before --tsv, and without either flag the
  // PDF report is written.
  const TOptionen o(args, {"lang", "details"});
  if (o.Hat("new")) return Neu(o);
  if (o.Hat("tsv")) return Tabelle(o);
  return Bericht(o);
}

TBefehl survey(
    "survey",
    "zyvtool survey FILE.zyvsurvey|DIR OUT.pdf [--tsv] [--new] [--lang de|en|fr|es]\n"
    "    [--details FILE]\n"
    "  Writes the survey report of FILE or DIR to OUT.pdf; with --tsv (and no OUT) prints\n"
    "  its summary; with --new DIR OUT.zyvsurvey writes a survey file for the folder.\n"
    "  A survey is one report of many places, each a log or a multi-point file. Its file\n"
    "  is a small UTF-8 INI file:\n"
    "      [survey]\n"
    "      format=1\n"
    "      language=en\n"
    "      client=Family Miller\n"
    "      site=Flat, Main Street 1\n"
    "      date=12 to 14 March 2024\n"
    "      purpose=Sleeping places and study\n"
    "      findings=1. Move the bed.\\n2. Fit a demand switch.\n"
    "      order=rank\n"
    "      [place]\n"
    "      name=Bedroom\n"
    "      file=logs/bedroom.txt\n"
    "      hours=22:00-06:00\n"
    "      before=logs/bedroom-before.txt\n"
    "      align=day\n"
    "  with one [place] section per place, in order (at most 500). Paths are relative to\n"
    "  the survey file's folder. name defaults to the first line of the log's title, else\n"
    "  the file's name; hours assesses only those hours of every day; before and align\n"
    "  (day, start or SECONDS) name the log of a before/after comparison and are kept;\n"
    "  order=rank ranks the summary worst first, order=survey keeps the places' order.\n"
    "  Values are read as for zyvtool report --details. A place covers its whole log.\n"
    "  Instead of a file, DIR takes every log (*.txt) of the folder that the reader\n"
    "  accepts, in the order of their first samples, then its multi-point files by name;\n"
    "  subfolders are not entered, and the files left out are listed on standard error.\n"
    "  The places are read and assessed on all cores. OUT.pdf is the survey report (A4,\n"
    "  in the language of --lang, else the file's, else English): a title page, contents,\n"
    "  the summary of every place and channel, the findings, a section per place as the\n"
    "  single report draws it, and an appendix of the guide values. --details FILE gives\n"
    "  the consultant (and overrides the survey's client fields), as for zyvtool report.\n"
    "  --tsv prints the summary instead: a header line, then per place and channel a\n"
    "  TAB-separated line: place, channel, unit, samples assessed, maximum, the value 95 %\n"
    "  of the time stayed below (both of |v|, as the report assesses), grade 0-3, % of\n"
    "  the time at or above T1 and at or above T2, edges per hour (as zyvtool stats\n"
    "  --width 1000 over the whole log, with the log's own criteria); numbers with 17\n"
    "  significant digits, empty where they are not defined (no guide values, no sample,\n"
    "  and every time-based figure of a multi-point place, which is graded by its largest\n"
    "  |point value| and counts its points as samples); TAB, CR and LF in names become\n"
    "  blanks. --new writes a survey file with the places of DIR.\n"
    "  A place with a before log has the comparison page after its graphs (as zyvtool\n"
    "  compare draws it, over the place's whole log and hours), and its summary rows give\n"
    "  the grade before -> after; --tsv gives the places' own figures only.\n"
    "  Places whose file is missing or refused are said on standard error and left out;\n"
    "  a before log that is missing or refused is said, and its place is reported without\n"
    "  comparison; the exit status is then 3 (1 when no place could be read). A survey file that\n"
    "  cannot be read at all exits with status 2.",
    Umfrage);

}  // namespace
