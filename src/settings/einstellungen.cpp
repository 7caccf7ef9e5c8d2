/*
 * Holds the settings tables and the lookups between settings, pages, keys and choice values.
 * Einstelltabelle is indexed by TEinstellung and Gruppentabelle by TEinstGruppe, so a setting's
 * page takes two index steps. Auswahltabelle lists the choices grouped by setting, and
 * AuswahlIndizes indexes it once per setting. The key and value lookups scan every candidate and
 * keep the last match, so duplicate keys or values resolve to the later row.
 */
#include "einstellungen.h"

#include <algorithm>

// Read by the one-argument SchreibeKonfiguration to decide whether the internal settings are
// written.
bool Expertenmodus = false;

// Rows follow the order of TEinstGruppe, because SeiteVon indexes this table by a setting's group.
// egIntern is the only group on page esIntern, whose settings KonfigurationsSaetze writes only in
// expert mode.
const std::array<TEinstGrEig, GruppenAnzahl> Gruppentabelle = {{
    {KeinText, esNix},
    {wAnzeige, esGereinstellungen},
    {wFreihandmessungvereinfachen, esGereinstellungen},
    {wsonstiges, esGereinstellungen},
    {wBis, esIntern},
}};

// Two rows share the key "eLogMitMax" and two the parameter $010E; the device and older preset
// files depend on both, so they stay.
const std::array<TEinstEig, EinstAnzahl> Einstelltabelle = {{
    {KeinText, "eNix", 0x0000, 0x0000, egNix, false, etNix},
    {wmagnetischeFlussdichte, "eMesMagFlussd", 0x0101, 0x0001, egAnzeige, true, etAuswahl},
    {wLEDBlinkModus, "eErgLEDModus", 0x0106, 0x0001, egFreihand, true, etAuswahl},
    {wTausenderzeichen, "eErgTausend", 0x0105, 0x007F, egIntern, true, etAuswahl},
    {wHochpass, "eHochpass", 0x0100, 0x00FF, egFreihand, true, etAuswahl},
    {wAPO, "eAPO", 0x0118, 0x0003, egSonstiges, true, etAuswahl},
    {wHolster, "eHolster", 0x0102, 0x0001, egSonstiges, true, etAuswahl},
    {wbelpowerschalter, "eErgLogwann", 0x0104, 0x00FF, egSonstiges, true, etAuswahl},
    {wWertauswahl, "eLogMitMax", 0x010E, 0x00FF, egIntern, true, etAuswahl},
    {wLog, "eLog3d", 0x010A, 0x00FF, egIntern, true, etAuswahl},
    {wisotrop, "eLogIso", 0x0112, 0x00FF, egIntern, true, etAuswahl},
    {wextEingang, "eMesExtIn", 0x010B, 0x00FF, egIntern, true, etAuswahl},
    {wHFUmrechnen, "eMesHFAnz", 0x010C, 0x00FF, egIntern, true, etAuswahl},
    {wLog, "eLogMitMax", 0x0108, 0x00FF, egIntern, true, etAuswahl},
    {wLadezustand, "eLaden", 0x010D, 0x00FF, egIntern, true, etAuswahl},
    {wWertauswahl, "eXYZsbew", 0x010E, 0x00FF, egIntern, true, etAuswahl},
    {wextEingang, "eMKdat", 0x010F, 0x00FF, egIntern, true, etAuswahl},
    {wWertauswahl, "eMKsBew", 0x0110, 0x00FF, egIntern, true, etAuswahl},
    {wbelpowerschalter, "ebelPowerlog", 0x0111, 0x00FF, egIntern, true, etAuswahl},
    {wExtras, "eTestModi259", 0x0103, 0x00FF, egIntern, true, etAuswahl},
    {KeinText, "etemp275", 0x0113, 0xFFFF, egIntern, true, etGanzzahl},
    {wlautsprecher, "eLautls276", 0x0114, 0x000F, egIntern, true, etGanzzahl},
    {wkopfhoerer, "eLautkh277", 0x0115, 0x000F, egIntern, true, etGanzzahl},
    {wLog, "elog278", 0x0116, 0xFFFF, egIntern, true, etGanzzahl},
    {KeinText, "eBatKap279", 0x0117, 0xFFFF, egIntern, true, etGanzzahl},
    {w9punktmessungverzoegerung, "eGefMesgAulz281", 0x0119, 0x0003, egFreihand, true, etAuswahl},
    {KeinText, "eRadio282", 0x011A, 0xFFFF, egIntern, true, etGanzzahl},
    {KeinText, "eSelbsttest283", 0x011B, 0xFFFF, egIntern, true, etGanzzahl},
}};

// eMKDat offers the value 0 twice ("eyoas" and "hfsel"); the later one wins in every lookup.
const std::array<TSubeinst, 60> Auswahltabelle = {{
    {eMesMagFlussd, "nT", 0, KeinText, "nT"},
    {eMesMagFlussd, "mG", 1, KeinText, "mG"},
    {eErgLEDModus, "aktive", 0, wAktiveAnzeigen, ""},
    {eErgLEDModus, "prozent", 1, wProzentual, ""},
    {eErgTausend, "aus", 0, wdurchroteled, ""},
    {eErgTausend, "-", 64, wMinus, ""},
    {eErgTausend, "t", 120, wt, ""},
    {eErgTausend, "H", 118, whusw, ""},
    {eErgTausend, "komma", 82, wkomma, ""},
    {eHochpass, "5", 0, whp5, ""},
    {eHochpass, "16", 1, whp16, ""},
    {eHochpass, "50", 2, whp50, ""},
    {eHochpass, "mix", 3, whpm16e50, ""},
    {eAPO, "off", 0, wkeineautomatischeabschaltung, ""},
    {eAPO, "6060", 1, wabschaltungnach60minuteninaktivitaet, ""},
    {eAPO, "6015", 2, wabschaltungnach15minuteninaktivitaet, ""},
    {eAPO, "3005", 3, wabschaltungnach5minuteninaktivitaet, ""},
    {eErgHolster, "ohne", 0, wohneholster, ""},
    {eErgHolster, "mit", 1, wmitholster, ""},
    {eErgLogwann, "ohne", 0, wohneaufzeichnung, ""},
    {eErgLogwann, "mit", 1, wmitaufzeichnung, ""},
    {eLogMitMax, "mittelwert", 0, wDerMittelwertdesIntervalls, ""},
    {eLogMitMax, "maximum", 1, wDerMaximalwertdesIntervalls, ""},
    {eLog3D, "mag", 0, wmagnetischeFlussdichte, ""},
    {eLog3D, "elf", 1, welektrischeFeldstaerke, ""},
    {eLogIso, "niw", 0, wnurisotropklbda, ""},
    {eLogIso, "asa", 1, wachsenspezifischeaufzmesswfrq, ""},
    {eMesExtIn, "mv", 0, KeinText, "mV"},
    {eMesExtIn, "vm", 1, wElektrostatiksensor, ""},
    {eMesExtIn, "uT", 2, wmagnetostatiksensor, ""},
    {eMesExtIn, "2u", 3, whf2u, ""},
    {eMesExtIn, "20u", 4, whf20u, ""},
    {eMesExtIn, "200u", 5, whf200u, ""},
    {eMesExtIn, "2000u", 6, whf2m, ""},
    {eMesExtIn, "20m", 7, whf20m, ""},
    {eMesHFanz, "wm", 0, KeinText, "W/m\u00B2"},
    {eMesHFanz, "vm", 1, KeinText, "V/m"},
    {eLogIntervall, "100 ms", 0, KeinText, "100 ms"},
    {eLogIntervall, "500 ms", 5, KeinText, "500 ms"},
    {eLogIntervall, "1 s", 10, KeinText, "1 s"},
    {eLogIntervall, "10 s", 100, KeinText, "10 s"},
    {eLaden, "80", 205, wLaden80, ""},
    {eLaden, "100", 255, wladen100, ""},
    {eXYZsbew, "trms", 0, wtrmsmittelwert, ""},
    {eXYZsbew, "peak", 1, wpeakspitzenwert, ""},
    {eMKDat, "eyoas", 0, wmkelektrischefeldsty, ""},
    {eMKDat, "zmag", 1, wmkmagnflussdichtez, ""},
    {eMKDat, "hfsel", 0, hfselection, ""},
    {eMKDat, "hfamb", 2, wmkhfanalysermessbereich, ""},
    {eMKDat, "esond", 3, wmkelektrostatiksonde, ""},
    {eMKDat, "msond", 4, wmkmagnetostatiksonde, ""},
    {eMKsBew, "trms", 0, wtrmsmittelwert, ""},
    {eMKsBew, "peak", 1, wpeakspitzenwert, ""},
    {ebelpowerlog, "schalter", 0, wjeweilsaktuelleschalterstellungen, ""},
    {ebelpowerlog, "oben", 1, wobengewaehltevoreinstellung, ""},
    {eTestmodi259, "keiner", 0, KeinText, "Keiner"},
    {eTestmodi259, "kaldaten", 1, KeinText, "KalDaten"},
    {egefmesgauslz281, "kuerzer", 0, wKuerzer, ""},
    {egefmesgauslz281, "mittel", 2, wMittel, ""},
    {egefmesgauslz281, "laenger", 3, wLaenger, ""},
}};

// Both tables are indexed directly, so the row order of Einstelltabelle must match TEinstellung
// and each Gruppe must be a valid group. For example, eHochpass leads to egFreihand, which leads
// to esGereinstellungen.
TEinstSeite SeiteVon(TEinstellung e)
{
  return Gruppentabelle[Einstelltabelle[e].Gruppe].Seite;
}

bool AufSeite(TEinstellung e, TEinstSeite s)
{
  return SeiteVon(e) == s;
}

const char* SeitenName(TEinstSeite s)
{
  // A value outside the enumeration falls through to "NIX".
  switch (s) {
    case esAll:
      return "ALL";
    case esNix:
      return "NIX";
    case esGereinstellungen:
      return "gereinst";
    case esIntern:
      return "intern";
  }
  return "NIX";
}

std::string CaptionText(TWord w)
{
  // KeinText is never passed to Sprachtext.
  return w == KeinText ? std::string() : Sprachtext(w);
}

std::string AuswahlText(const TSubeinst& a)
{
  // The "nT" choice of eMesMagFlussd shows "nT" as it stands; the LED choices, whose text is
  // empty, show their translated captions.
  return a.Text[0] != '\0' ? std::string(a.Text) : CaptionText(a.Caption);
}

const std::vector<int>& AuswahlIndizes(TEinstellung e)
{
  // Built once, on the first call, as a function-local static. A setting without choices, such as
  // eTemperatur275, gets an empty list. Each list keeps table order, which makes the last-match
  // lookups pick the later row.
  static const auto indizes = [] {
    std::array<std::vector<int>, EinstAnzahl> r;
    for (int i = 0; i < static_cast<int>(Auswahltabelle.size()); ++i)
      r[Auswahltabelle[i].Einstellung].push_back(i);
    return r;
  }();
  return indizes[e];
}

std::string AuswahlSchluessel(TEinstellung e, int32_t wert)
{
  const TSubeinst* treffer = nullptr;
  // The loop runs through all choices, so the last match wins: eMKDat with value 0 gives "hfsel",
  // not "eyoas", and eHochpass with 9 gives "9".
  for (int i : AuswahlIndizes(e))
    if (Auswahltabelle[i].Wert == wert) treffer = &Auswahltabelle[i];
  return treffer ? std::string(treffer->Schluessel) : std::to_string(wert);
}

bool AuswahlWert(TEinstellung e, std::string_view schluessel, int32_t& wert)
{
  bool gefunden = false;
  // When nothing matches, `wert` is left untouched, so callers must check the result before using
  // it.
  for (int i : AuswahlIndizes(e))
    if (schluessel == Auswahltabelle[i].Schluessel) {
      wert = Auswahltabelle[i].Wert;
      gefunden = true;
    }
  return gefunden;
}

TEinstellung EinstellungVonSchluessel(std::string_view schluessel)
{
  TEinstellung r = eNix;
  // The last row with the key wins: "eLogMitMax" stands on the rows of both eLogMitMax and
  // eLogIntervall, so it yields eLogIntervall.
  for (int i = 0; i < EinstAnzahl; ++i)
    if (schluessel == Einstelltabelle[i].Schluessel) r = static_cast<TEinstellung>(i);
  return r;
}

int32_t ZulaessigerWert(TEinstellung e, int32_t wert)
{
  const TEinstEig& eig = Einstelltabelle[e];
  // Whole-number settings use Maske as their upper bound: for eLaustls276 (Maske 0x000F), 20
  // becomes 15 and -5 becomes -1.
  if (eig.Typ == etGanzzahl) return std::clamp<int32_t>(wert, -1, eig.Maske);
  // A choice setting keeps only a value that one of its choices has: eHochpass with 4 gives -1,
  // and eNix, which has no choices, always gives -1.
  for (int i : AuswahlIndizes(e))
    if (Auswahltabelle[i].Wert == wert) return wert;
  return -1;
}
