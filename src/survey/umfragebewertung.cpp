/*
 * Reads every place of a survey, with its "before" log, and builds the summary. LiesMessorte reads
 * all place files and "before" logs in one parallel pass: LiesOrt hands a place to LiesLog or
 * LiesMehrpunkt, and LiesVorher loads a "before" log. A second pass then runs VergleicheOrt, which
 * needs both files and the place's name. Failures are stored as messages on the failing place, so
 * the other places are still read. Uebersicht turns each place's Bewertet into one row per channel
 * and ranks them if asked, and UebersichtTSV prints those rows; each row points into a place's
 * Bewertet.
 */
#include "umfragebewertung.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "einheiten.h"
#include "logleser.h"
#include "mpdatei.h"
#include "parallel.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace {

void LiesLog(TMessortDaten& d, const TUmfrageOptionen& o, bool allein)
{
  auto m = std::make_unique<TMessung>(1);
  TLadeOptionen lo;
  lo.Breite = UmfrageStatistikSpalten;
  // Several places already keep every core busy; one alone reads its blocks side by side.
  if (!allein) lo.ParallelAb = INT64_MAX;
  const TLadeErgebnis erg = LadeDatei(*m, d.Ort.Datei, lo);
  d.Hinweise = erg.Meldungen;
  if (erg.Art != TLadeArt::Gelesen) {
    // The log's title is unknown here, so the name comes from the place or the file name.
    d.Fehler = SprachtextMit(wMessortAbgelehnt, {MessortName(d.Ort, ""), d.Ort.Datei});
    return;
  }
  d.Gelesen = true;
  d.Name = MessortName(d.Ort, m->Titel);
  // A place covers its whole log, not the range it was last viewed in.
  const int32_t n = int32_t(m->Zeiten.size());
  m->ViewFrom = 0;
  m->ViewTo = n - 1;
  m->AuswahlVon = 0;
  m->AuswahlBis = -1;
  for (int32_t i = 0; i < m->KanalAnzahl(); ++i) m->Angezeigt[size_t(i)] = true;
  // An empty log gets no statistics and no assessment, so it adds no summary rows.
  if (n > 0) {
    m->makestats(true, UmfrageStatistikSpalten);
    std::vector<int32_t> kanaele(size_t(m->KanalAnzahl()));
    std::iota(kanaele.begin(), kanaele.end(), 0);
    d.Ganz = BewerteKanaele(*m, kanaele, 0, n - 1);
    // Without hours, Bewertet is a copy of Ganz.
    d.Bewertet = d.Ort.Stunden ? BewerteKanaele(*m, kanaele, 0, n - 1, d.Ort.Stunden) : d.Ganz;
    for (int32_t i = 0; i < m->KanalAnzahl(); ++i) d.FlankenRate.push_back(m->Kanal(i)->Stats.FlankenRate);
  }
  d.Messung = std::move(m);
}

void LiesMehrpunkt(TMessortDaten& d)
{
  TMPLesergebnis erg = LeseMPDatei(d.Ort.Datei);
  if (!erg.Ok()) {
    d.Fehler = SprachtextMit(wMessortAbgelehnt, {MessortName(d.Ort, ""), d.Ort.Datei}) + "\n" + erg.Fehler;
    return;
  }
  d.Gelesen = true;
  d.Name = MessortName(d.Ort, "");
  d.Datensaetze = std::move(erg.Datensaetze);
  for (const auto& ds : d.Datensaetze) d.Bewertet.push_back(MehrpunktBewertung(*ds));
  // A multi-point file has no hours, so Ganz equals Bewertet.
  d.Ganz = d.Bewertet;
}

void LiesOrt(TMessortDaten& d, const TUmfrageOptionen& o, bool allein)
{
  std::error_code fehler;
  // A missing file gets its own message, distinct from a file that exists but is rejected.
  if (!fs::is_regular_file(d.Ort.Datei, fehler)) {
    d.Fehler = SprachtextMit(wMessortFehlt, {MessortName(d.Ort, ""), d.Ort.Datei});
    return;
  }
  try {
    if (IstMPDateiname(d.Ort.Datei))
      LiesMehrpunkt(d);
    else
      LiesLog(d, o, allein);
  } catch (const std::exception& e) {
    // Out of memory on a huge log, say: that place is lost, not the survey.
    TMessortDaten leer;
    leer.Ort = d.Ort;
    d = std::move(leer);
    d.Fehler = SprachtextMit(wMessortAbgelehnt, {MessortName(d.Ort, ""), d.Ort.Datei}) + "\n" + e.what();
  }
}

// Why a "before" log was not read: the text's key (wWortEnde: it was) and what the reader said.
struct TVorherFehler {
  TWord Wort = wWortEnde;
  std::string Zusatz;
};

// The "before" log read as zyvtool compare reads it, over its whole length.
TVorherFehler LiesVorher(TMessortDaten& d, bool allein)
{
  std::error_code fehler;
  // Success returns a default TVorherFehler, whose Wort is wWortEnde.
  if (!fs::is_regular_file(d.Ort.Vorher, fehler)) return {wVorherFehlt, {}};
  try {
    auto m = std::make_unique<TMessung>(1);
    TLadeOptionen lo;
    lo.Breite = UmfrageStatistikSpalten;
    if (!allein) lo.ParallelAb = INT64_MAX;
    const TLadeErgebnis erg = LadeDatei(*m, d.Ort.Vorher, lo);
    // A log that was read but has no samples is rejected as well, since it gives nothing to
    // compare.
    if (erg.Art != TLadeArt::Gelesen || m->Zeiten.empty()) return {wVorherAbgelehnt, {}};
    m->ViewFrom = 0;
    m->ViewTo = int32_t(m->Zeiten.size()) - 1;
    d.Vorher = std::move(m);
  } catch (const std::exception& e) {
    return {wVorherAbgelehnt, e.what()};
  }
  return {};
}

// Both files read (the place's name is known now): the comparison over the place's whole log,
// or why there is none.
void VergleicheOrt(TMessortDaten& d, const TVorherFehler& f)
{
  const std::string name = d.Name.empty() ? MessortName(d.Ort, "") : d.Name;
  const auto melde = [&](TWord w, const std::string& zusatz) {
    d.VorherFehler = SprachtextMit(w, {name, d.Ort.Vorher}) + (zusatz.empty() ? "" : "\n" + zusatz);
    d.Vorher.reset();
  };
  // The checks run in this order: a failed read first, then a multi-point place, which cannot be
  // compared, then a missing or empty place, which is dropped without a message.
  if (f.Wort != wWortEnde) return melde(f.Wort, f.Zusatz);
  if (d.Mehrpunkt()) return melde(wVorherMehrpunkt, {});
  if (!d.Messung || d.Messung->Zeiten.empty()) {  // the place itself is missing or empty
    d.Vorher.reset();
    return;
  }
  const TMessung& m = *d.Messung;
  // The comparison covers sample indices 0 to n−1 of the place's log, within its hours.
  d.Vergleich = Vergleiche(*d.Vorher, m, d.Ort.Abgleich, 0, int32_t(m.Zeiten.size()) - 1, d.Ort.Stunden);
}

// As the single report counts it: the samples at or above the guide value in % of those assessed.
double AbRichtwert(const TBewertung& b, int ab)
{
  // The result is −1 without shares. Example: Anzahl {50, 30, 15, 5}, N = 100 and ab = 2 give 100
  // × (15 + 5) / 100 = 20 %.
  if (!b.MitAnteilen()) return -1;
  int64_t n = 0;
  for (size_t j = size_t(ab); j < 4; ++j) n += b.Anzahl[j];
  return 100.0 * double(n) / double(b.N);
}

// TAB, CR and LF would break the line apart.
std::string Feld(std::string s)
{
  // s is a copy, so the caller's name stays untouched.
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace

TBewertung MehrpunktBewertung(const TMPDataSet& d)
{
  TBewertung b;
  b.EinheitCode = d.EinheitCode;
  // A unit with no thresholds gives 0 as the first one, so MitSchwellen stays false and Note is
  // never set.
  for (int j = 0; j < 3; ++j) b.Schwellen[size_t(j)] = Bewertungsschwellen(d.EinheitCode, j);
  b.MitSchwellen = b.Schwellen[0] > 0;
  b.N = b.Zeilen = d.Punkte();
  // Max is the largest absolute point value, and 0 for a set with no points.
  for (int i = 0; i < d.Punkte(); ++i) b.Max = std::max(b.Max, std::fabs(d.Wert(i)));
  if (b.N > 0 && b.MitSchwellen) b.Note = b.HoechstesBand = Band(b.Max, b.Schwellen);
  return b;
}

std::vector<TMessortDaten> LiesMessorte(const TUmfrage& u, const TUmfrageOptionen& o)
{
  std::vector<TMessortDaten> orte(u.Messorte.size());
  std::vector<size_t> mitVorher;
  for (size_t i = 0; i < orte.size(); ++i) {
    orte[i].Ort = u.Messorte[i];
    if (o.MitVorher && !orte[i].Ort.Vorher.empty()) mitVorher.push_back(i);
  }
  // The "before" logs are read beside the places, so that every core has a file to read.
  const size_t dateien = orte.size() + mitVorher.size();
  std::vector<TVorherFehler> fehler(mitVorher.size());
  std::atomic<size_t> fertig{0};
  // Indices below orte.size() are places, and the rest are "before" logs. With three places where
  // places 0 and 2 name one, dateien is 5, index 3 reads place 0's log and index 4 reads place
  // 2's. Only when there is exactly one file may the reader split it across threads.
  ParallelFuer(dateien, [&](size_t i) {
    if (i < orte.size())
      LiesOrt(orte[i], o, dateien == 1);
    else
      fehler[i - orte.size()] = LiesVorher(orte[mitVorher[i - orte.size()]], dateien == 1);
    // ++fertig yields the new count, so each call reports a distinct number from 1 to dateien.
    if (o.Fortschritt) o.Fortschritt(++fertig, dateien);
  });
  // mitVorher holds each place index once, so no two tasks compare the same place.
  ParallelFuer(mitVorher.size(), [&](size_t i) { VergleicheOrt(orte[mitVorher[i]], fehler[i]); });
  return orte;
}

const TBewertung* VorherBewertung(const TMessortDaten& d, int32_t kanal)
{
  if (!d.Vergleich) return nullptr;
  for (const TVergleichsZeile& z : d.Vergleich->Zeilen)
    if (z.Paar.Nachher == kanal) return &z.Vorher;
  return nullptr;
}

std::vector<TUebersichtZeile> Uebersicht(const std::vector<TMessortDaten>& orte, bool rangfolge)
{
  std::vector<TUebersichtZeile> zeilen;
  for (size_t i = 0; i < orte.size(); ++i) {
    const TMessortDaten& d = orte[i];
    // A place that was not read has an empty Bewertet and gives no rows.
    for (size_t k = 0; k < d.Bewertet.size(); ++k) {
      TUebersichtZeile z;
      z.Ort = i;
      z.Kanal = int32_t(k);
      z.Bewertung = &d.Bewertet[k];
      z.Mehrpunkt = d.Mehrpunkt();
      if (d.Messung) {
        const TKanal& kanal = *d.Messung->Kanal(int32_t(k));
        z.Kanalname = kanal.GetName();
        z.Einheit = kanal.GetEinheit();
        z.FlankenRate = k < d.FlankenRate.size() ? d.FlankenRate[k] : 0;
      } else {
        const TMPDataSet& ds = *d.Datensaetze[k];
        // The name is cut before the last " [", so "Point A [x]" gives "Point A". Without " [",
        // rfind returns npos and the whole name is kept.
        z.Kanalname = ds.Bezeichnung.substr(0, ds.Bezeichnung.rfind(" ["));
        z.Einheit = EinheitText(ds.EinheitCode);
      }
      if (!z.Mehrpunkt) {  // points have no time to share
        z.AbT1 = AbRichtwert(*z.Bewertung, 1);
        z.AbT2 = AbRichtwert(*z.Bewertung, 2);
      }
      zeilen.push_back(z);
    }
  }
  if (rangfolge) {
    // Max is taken against the first threshold. Without thresholds or samples the result is −1, so
    // such rows sort last among equals.
    const auto relativ = [](const TBewertung& b) { return b.MitSchwellen && b.N > 0 ? b.Max / b.Schwellen[0] : -1.0; };
    // stable_sort keeps the survey's order for rows that tie on grade, both shares and the
    // relative maximum.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const TUebersichtZeile& a, const TUebersichtZeile& b) {
      const TBewertung &x = *a.Bewertung, &y = *b.Bewertung;
      if (x.Note != y.Note) return x.Note > y.Note;
      if (a.AbT2 != b.AbT2) return a.AbT2 > b.AbT2;
      if (a.AbT1 != b.AbT1) return a.AbT1 > b.AbT1;
      return relativ(x) > relativ(y);
    });
  }
  return zeilen;
}

std::string UebersichtTSV(const std::vector<TMessortDaten>& orte, const std::vector<TUebersichtZeile>& zeilen)
{
  std::string t = "Messort\tKanal\tEinheit\tN\tMax\tP95\tNote\tUeberT1\tUeberT2\tFlankenRate\n";
  for (const TUebersichtZeile& z : zeilen) {
    const TBewertung& b = *z.Bewertung;
    // A value that is absent is written as an empty field, never as 0 or −1.
    const auto zahl = [](bool da, double x) { return da ? FloatToStr17(x) : std::string(); };
    t += Feld(orte[z.Ort].Name) + '\t' + Feld(z.Kanalname) + '\t' + Feld(z.Einheit) + '\t' + std::to_string(b.N);
    t += '\t' + zahl(b.N > 0, b.Max);
    t += '\t' + zahl(!z.Mehrpunkt && b.N > 0, b.P95);
    t += '\t' + (b.Note >= 0 ? std::to_string(b.Note) : std::string());
    t += '\t' + zahl(z.AbT1 >= 0, z.AbT1) + '\t' + zahl(z.AbT2 >= 0, z.AbT2);
    t += '\t' + zahl(!z.Mehrpunkt, z.FlankenRate) + '\n';
  }
  return t;
}
