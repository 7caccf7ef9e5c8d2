// zyvtool survey: many places in one report, from a survey file or a folder of logs; its
// summary as TAB-separated text; a survey file for a folder.

#include <cstdio>
#include <filesystem>
#include <string>

#include "befehle.h"
#include "logladen.h"
#include "umfragebewertung.h"
#include "umfrageordner.h"

namespace {

// The survey of a file or of a folder's places; false (after saying why) when there is none.
bool LiesQuelle(const std::string& quelle, TUmfrage& u)
{
  std::error_code fehler;
  if (std::filesystem::is_directory(quelle, fehler)) {
    const TOrdnerMessorte o = OrdnerMessorte(quelle);
    for (const std::string& s : o.Uebersprungen) std::fprintf(stderr, "%s\n", s.c_str());
    if (!o.Gelesen) {
      std::fprintf(stderr, "%s\n", o.Fehler.c_str());
      return false;
    }
    u.Messorte = o.Messorte;
    return true;
  }
  const TUmfrageLesen l = LiesUmfrage(quelle);
  for (const std::string& m : l.Meldungen)
    std::fprintf(stderr, "%s%s\n", l.Gelesen ? (quelle + ": ").c_str() : "", m.c_str());
  if (!l.Gelesen) return false;
  u = l.Umfrage;
  return true;
}

// The places that could not be read, said on standard error; how many.
size_t MeldeFehlende(const std::vector<TMessortDaten>& orte)
{
  size_t n = 0;
  for (const TMessortDaten& d : orte) {
    for (const std::string& h : d.Hinweise) zyvtool::Meldung(d.Ort.Datei + ": " + h);
    if (d.Gelesen) continue;
    zyvtool::Meldung(d.Fehler);
    ++n;
  }
  return n;
}

int Neu(const TOptionen& o)
{
  zyvtool::PruefeAufruf(o, 2, "a folder and OUT.zyvsurvey", {"new"});
  const std::string ordner = o.Positionen()[0], ziel = o.Positionen()[1];
  std::error_code fehler;
  if (!std::filesystem::is_directory(ordner, fehler))
    throw std::runtime_error(ordner + " is not a folder");
  TUmfrage u;
  if (!LiesQuelle(ordner, u)) return 1;
  if (o.Hat("lang")) u.Sprache = o.Wert("lang");
  SchreibeUmfrage(u, ziel);
  return 0;
}

int Tabelle(const TOptionen& o)
{
  zyvtool::PruefeAufruf(o, 1, "a survey file or a folder", {"tsv"});
  TUmfrage u;
  if (!LiesQuelle(o.Positionen()[0], u)) return 2;
  if (!o.Hat("lang") && !u.Sprache.empty()) zyvtool::SetzeSprache(u.Sprache);
  const std::vector<TMessortDaten> orte = LiesMessorte(u);
  const size_t fehlend = MeldeFehlende(orte);
  std::fputs(UebersichtTSV(orte, Uebersicht(orte, u.Rangfolge)).c_str(), stdout);
  if (fehlend == orte.size() && !orte.empty()) return 1;
  return fehlend > 0 ? 3 : 0;
}

int Umfrage(const std::vector<std::string>& args)
{
  const TOptionen o(args, {"lang", "details"});
  if (o.Hat("new")) return Neu(o);
  if (o.Hat("tsv")) return Tabelle(o);
  throw std::runtime_error("expects --tsv or --new; see zyvtool survey --help");
}

TBefehl survey(
    "survey",
    "zyvtool survey FILE.zyvsurvey|DIR OUT.pdf [--lang de|en|fr|es] [--details FILE]\n"
    "zyvtool survey FILE.zyvsurvey|DIR --tsv [--lang de|en|fr|es]\n"
    "zyvtool survey --new DIR OUT.zyvsurvey [--lang de|en|fr|es]\n"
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
    "  Places whose file is missing or refused are said on standard error and left out;\n"
    "  the exit status is then 3 (1 when no place could be read). A survey file that\n"
    "  cannot be read at all exits with status 2.",
    Umfrage);

}  // namespace
