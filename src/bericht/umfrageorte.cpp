/*
 * Turns a survey's places into report blocks: the summary table, one section per place, and the
 * appendix of guide values. A place has either a log (Messung) or multi-point data sets
 * (Datensaetze), and the helpers pick figures, units and periods from whichever one it has. Grades
 * become band names with coloured chips, and a place compared with a "before" log shows both
 * grades in one cell. Log places reuse the single report's MessortBloecke with options built for
 * the place; multi-point places get a grading table and one map block per data set. Every part
 * appends to TBerichtBloecke at the given width.
 */
#include "umfrageorte.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <set>

#include "berichtbewertung.h"
#include "berichtformat.h"
#include "berichtgraph.h"
#include "berichtkopf.h"
#include "einheiten.h"
#include "graph.h"
#include "malen.h"
#include "mpkarte.h"
#include "sprache.h"
#include "statistik.h"

using namespace Berichtfarbe;

namespace {

QString T(TWord w) { return Q(Sprachtext(w)); }

// Indexed by the grade, 0 to 3.
const TWord Bandnamen[4] = {wBandKeine, wBandLeicht, wBandStark, wBandExtrem};

constexpr QChar Strich(0x2013);

QString MitEinheit(const QString& zahl, const std::string& einheit)
{
  // The number alone when there is no unit, else the number, a space and the unit.
  return einheit.empty() ? zahl : zahl + ' ' + Q(einheit);
}

// A figure of a place's channel or data set, as its own statistics or map write it.
QString Zahl(const TMessortDaten& d, int32_t kanal, double x)
{
  // With a log, `kanal` indexes its channels; otherwise it indexes Datensaetze.
  if (d.Messung) {
    const TKanal& k = *d.Messung->Kanal(kanal);
    return MitEinheit(StatistikZahl(k, x), k.GetEinheit());
  }
  const TMPDataSet& ds = *d.Datensaetze[size_t(kanal)];
  return MitEinheit(Q(ds.FormatWert(x, Dezimaltrenner())), EinheitText(ds.EinheitCode));
}

QString Zeitraum(const TMessortDaten& d)
{
  // A dash for multi-point places and for logs without samples.
  if (!d.Messung || d.Messung->Zeiten.empty()) return Strich;
  const auto& z = d.Messung->Zeiten;
  // Minutes are enough in a table of many places.
  QString s = BerichtZeitpunkt(AlsQDateTime(z.front())) + QStringLiteral(" \u2013\n") +
              BerichtZeitpunkt(AlsQDateTime(z.back()));
  // A third line with the hours window when the place has one.
  if (d.Ort.Stunden) s += '\n' + StundenBereich(*d.Ort.Stunden);
  return s;
}

// The grade's cell: the band's name, or why there is none.
void Note(TTabellenZeile& z, int spalte, const TBewertung& b)
{
  // Checked in order: no valid values, then no thresholds or a negative grade, then a band. Only
  // the last case sets a chip, with the name clamped to 0..3 but the colour taken from the raw
  // grade.
  if (b.N == 0) {
    z.Zellen << T(wKeineGueltigenWerte);
  } else if (!b.MitSchwellen || b.Note < 0) {
    z.Zellen << T(wKeineRichtwerte);
  } else {
    z.Zellen << T(Bandnamen[std::clamp(b.Note, 0, 3)]);
    z.ChipSpalte = spalte;
    z.Chip = QFarbe(Bandfarbe(b.Note));
  }
}

// A place compared with its "before" log: the grade before, an arrow, then the grade after.
void VorherNote(TTabellenZeile& z, int spalte, const TBewertung& vorher)
{
  // Must follow Note for the grade after, since it takes the last cell. The cell reads "before →"
  // over "after". When both are graded, Chip is the one before and Chip2 the one after; when only
  // the one before is graded, it becomes Chip; when only the one after is graded, its chip stays.
  TTabellenZeile v;
  Note(v, spalte, vorher);
  const QString nachher = z.Zellen.takeLast();
  z.Zellen << v.Zellen.last() + QStringLiteral(" \u2192\n") + nachher;
  if (z.ChipSpalte == spalte && v.ChipSpalte == spalte) {
    z.Chip2 = z.Chip;
    z.Chip = v.Chip;
  } else if (v.ChipSpalte == spalte) {  // after has no grade: the chip stays the one before's
    z.ChipSpalte = spalte;
    z.Chip = v.Chip;
  }
}

// Needs a log. The range covers every sample, 0 to n-1, so it is {0, -1} with no samples; a
// reference is set only when both the comparison and the log before exist.
TBerichtOptionen OrtOptionen(const TMessortDaten& d, const TUmfrageBerichtOptionen& o)
{
  TBerichtOptionen b;
  b.Bereich = {0, int32_t(d.Messung->Zeiten.size()) - 1};
  b.Erstellt = o.Erstellt;
  b.Sprache = o.Sprache;
  b.Stunden = d.Ort.Stunden;
  b.Hinweise = d.Hinweise;
  if (d.Vergleich && d.Vorher) b.Referenz = TBerichtReferenz{d.Vorher.get(), d.Ort.Abgleich};
  return b;
}

void Logbloecke(TBerichtBloecke& bl, TMessortDaten& d, const TUmfrageBerichtOptionen& o, int breite)
{
  TMessung& m = *d.Messung;
  // With no samples the section is only this paragraph.
  if (m.Zeiten.empty()) {
    bl.Bloecke.push_back(Absatz(T(wKeineGueltigenWerte), breite));
    return;
  }
  // A "before" log named but not read: said where the comparison would have been looked for.
  if (!d.VorherFehler.empty())
    bl.Bloecke.push_back(Absatz(Q(d.VorherFehler), breite, BerichtSchrift(Textgroesse), Grau));
  const TBerichtOptionen b = OrtOptionen(d, o);
  // The summary's statistics (nothing to compute): the section gives the same edges per hour.
  m.makestats(true, UmfrageStatistikSpalten);
  std::vector<TKanalBewertung> bewertungen;
  // Channel gradings only when the range spans at least two samples, and only for channels that
  // have an entry in Bewertet.
  if (b.Bereich.Von < b.Bereich.Bis)
    for (int32_t i = 0; i < m.KanalAnzahl() && size_t(i) < d.Bewertet.size(); ++i)
      bewertungen.push_back({i, d.Ganz[size_t(i)], d.Bewertet[size_t(i)]});
  MessortBloecke(bl, m, b, bewertungen, breite, d.Vergleich ? &*d.Vergleich : nullptr);
}

// A data set's map beside its point values.
TBlock Kartenblock(const TMPDataSet& ds, int breite)
{
  // The map is a 260-unit square beside a column of point values; the block is as tall as the
  // taller of the two, plus heading and 18. For example, rows of 20 give 260 for 12 points (13
  // rows with the heading) and 300 for 14.
  constexpr int Karte = 260;
  const QFont f = BerichtSchrift(Tabellengroesse), fett = BerichtSchrift(13, true);
  const int zh = QFontMetrics(f).height() + 3, kopf = QFontMetrics(fett).height() + 6;
  TBlock b;
  b.Hoehe = kopf + std::max(Karte, zh * (ds.Punkte() + 1)) + 18;
  // The data set is captured by reference, so painting reads it when the block is painted.
  b.Malen = [&ds, f, fett, zh, kopf, breite](QPainter& p, const QRect& r) {
    Schreibe(p, fett, Tinte, QRect(r.left(), r.top(), breite, kopf), Qt::AlignLeft | Qt::AlignTop,
             Q(ds.Bezeichnung));
    p.save();
    ZeichnenVektor(ds, p, QRect(r.left(), r.top() + kopf, Karte, Karte));
    p.restore();
    // The values column starts 30 right of the map; point names take its left half, values are
    // right-aligned in its right half.
    const int x = r.left() + Karte + 30, w = breite - Karte - 30;
    int y = r.top() + kopf;
    Schreibe(p, BerichtSchrift(Tabellengroesse, true), Tinte, QRect(x, y, w, zh), Qt::AlignLeft, T(wPunktwerte));
    y += zh;
    for (int i = 0; i < ds.Punkte(); ++i, y += zh) {
      Schreibe(p, f, Grau, QRect(x, y, w / 2, zh), Qt::AlignLeft, T(wPunkt) + ' ' + QString::number(i + 1));
      const QString wert = MitEinheit(Q(ds.FormatWert(ds.Wert(i), Dezimaltrenner())), EinheitText(ds.EinheitCode));
      Schreibe(p, f, Tinte, QRect(x + w / 2, y, w / 2, zh), Qt::AlignRight, wert);
    }
  };
  return b;
}

void Mehrpunktbloecke(TBerichtBloecke& bl, const TMessortDaten& d, int breite)
{
  // The point count is taken from the first data set; 0 when there are none.
  const int punkte = d.Datensaetze.empty() ? 0 : d.Datensaetze.front()->Punkte();
  bl.Bloecke.push_back(Absatz(T(wdatei) + ": " + QFileInfo(Q(d.Ort.Datei)).fileName() + "\n" +
                                  T(wMehrpunktmessung) + " (" + QString::number(punkte) + ')',
                              breite));
  // Columns of 40 % and 25 % of the width; the grade takes what is left.
  const int name = breite * 40 / 100, wert = breite * 25 / 100;
  std::vector<TTabellenZeile> zeilen;
  for (size_t i = 0; i < d.Datensaetze.size(); ++i) {
    TTabellenZeile z;
    // Bewertet is read with the same index as Datensaetze; the maximum grade value is shown as the
    // largest point value.
    z.Zellen << Q(d.Datensaetze[i]->Bezeichnung) << Zahl(d, int32_t(i), d.Bewertet[i].Max);
    Note(z, 2, d.Bewertet[i]);
    zeilen.push_back(z);
  }
  const TBlock hinweis = Absatz(T(wMehrpunktHinweis), breite, BerichtSchrift(10), Grau);
  Tabelle(bl, T(wBewertung),
          {{T(wKanal), name, Qt::AlignLeft},
           {T(wGroessterPunktwert), wert, Qt::AlignRight},
           {T(wEinstufung), breite - name - wert, Qt::AlignLeft}},
          zeilen, &hinweis);
  for (const auto& ds : d.Datensaetze) bl.Bloecke.push_back(Kartenblock(*ds, breite));
}

}  // namespace

QString MessortTitel(const TMessortDaten& d, size_t nr)
{
  // The place's own name, or MessortName of its entry when the name is empty, after the number and
  // two spaces.
  return QString::number(nr) + QStringLiteral("  ") + Q(d.Name.empty() ? MessortName(d.Ort, "") : d.Name);
}

void Uebersichtsbloecke(TBerichtBloecke& bl, const std::vector<TMessortDaten>& orte,
                        const std::vector<TUebersichtZeile>& zeilen, bool rangfolge, int breite)
{
  // Place, channel, period, maximum, 95 %, grade, ≥ T1, ≥ T2, edges per hour.
  std::vector<int> w = {96, 82, 104, 70, 70, 88, 50, 50, 70};
  // Widths are set for 680 units and scaled, rounding down; the remainder goes to the first
  // column. For breite 600 the scaled widths sum to 595, so the first column gets 84 + 5 = 89.
  int summe = 0;
  for (int& x : w) summe += x = x * breite / 680;
  w[0] += breite - summe;
  const std::vector<TSpalte> spalten = {
      {T(wMessstelle), w[0], Qt::AlignLeft},
      {T(wKanal), w[1], Qt::AlignLeft},
      {T(wZeitraumBewertet), w[2], Qt::AlignLeft},
      {T(wmaximum), w[3], Qt::AlignRight},
      {T(wP95Zeit), w[4], Qt::AlignRight},
      {T(wEinstufung), w[5], Qt::AlignLeft},
      {QStringLiteral("\u2265 T1"), w[6], Qt::AlignRight},
      {QStringLiteral("\u2265 T2"), w[7], Qt::AlignRight},
      {T(wflankenrate), w[8], Qt::AlignRight},
  };
  std::vector<TTabellenZeile> tabelle;
  for (const TUebersichtZeile& z : zeilen) {
    // z.Ort indexes orte, and z.Kanal indexes the log's channels or the data sets.
    const TMessortDaten& d = orte[z.Ort];
    const TBewertung& b = *z.Bewertung;
    TTabellenZeile t;
    const QString kanal = d.Messung ? KanalTitel(*d.Messung->Kanal(z.Kanal)) : Q(d.Datensaetze[size_t(z.Kanal)]->Bezeichnung);
    t.Zellen << Q(d.Name) << kanal << Zeitraum(d);
    // The maximum only when there are valid values; the 95th percentile also not for multi-point
    // places.
    t.Zellen << (b.N > 0 ? Zahl(d, z.Kanal, b.Max) : QString(Strich));
    t.Zellen << (b.N > 0 && !z.Mehrpunkt ? Zahl(d, z.Kanal, b.P95) : QString(Strich));
    Note(t, 5, b);
    // When a before grade exists it is merged into the grade cell, column 5.
    if (const TBewertung* v = VorherBewertung(d, z.Kanal)) VorherNote(t, 5, *v);
    // A negative share shows a dash.
    t.Zellen << (z.AbT1 >= 0 ? Prozent(z.AbT1) : QString(Strich));
    t.Zellen << (z.AbT2 >= 0 ? Prozent(z.AbT2) : QString(Strich));
    // Edge rate with one decimal in the current locale.
    t.Zellen << (z.Mehrpunkt ? QString(Strich) : QLocale().toString(z.FlankenRate, 'f', 1));
    tabelle.push_back(t);
  }
  const TBlock vorspann = Absatz(T(rangfolge ? wRangfolgeHinweis : wReihenfolgeHinweis) + ' ' +
                                     T(wBewertungErklaerung),
                                 breite, BerichtSchrift(10), Grau);
  Tabelle(bl, T(wUebersicht), spalten, tabelle, &vorspann);

  // After the table, under their own headings: the error text of each unread place, then each
  // failed "before" log.
  QStringList fehlend;
  for (const TMessortDaten& d : orte)
    if (!d.Gelesen) fehlend << Q(d.Fehler);
  if (!fehlend.isEmpty()) {
    bl.Bloecke.push_back(Ueberschrift(T(wMessorteNichtGelesen), 1));
    for (const QString& f : fehlend) bl.Bloecke.push_back(Absatz(f, breite, BerichtSchrift(Tabellengroesse)));
  }
  QStringList ohneVorher;
  for (const TMessortDaten& d : orte)
    if (!d.VorherFehler.empty()) ohneVorher << Q(d.VorherFehler);
  if (ohneVorher.isEmpty()) return;
  bl.Bloecke.push_back(Ueberschrift(T(wVergleicheNichtGelesen), 1));
  for (const QString& f : ohneVorher) bl.Bloecke.push_back(Absatz(f, breite, BerichtSchrift(Tabellengroesse)));
}

void Messortbloecke(TBerichtBloecke& bl, TMessortDaten& d, size_t nr, const TUmfrageBerichtOptionen& o,
                    int breite)
{
  bl.Bloecke.push_back(Ueberschrift(MessortTitel(d, nr), 1));
  if (d.Messung)
    Logbloecke(bl, d, o, breite);
  else
    Mehrpunktbloecke(bl, d, breite);
}

void Richtwertbloecke(TBerichtBloecke& bl, const std::vector<TMessortDaten>& orte, int breite)
{
  // A sorted set, so each unit code graded with thresholds gives one row, in code order.
  std::set<char> codes;
  for (const TMessortDaten& d : orte)
    for (const TBewertung& b : d.Bewertet)
      if (b.MitSchwellen) codes.insert(b.EinheitCode);
  if (codes.empty()) return;
  // Code column 12 %, name column 46 %, and three equal threshold columns; the last takes the
  // rounding remainder.
  const int code = breite * 12 / 100, groesse = breite * 46 / 100, t = (breite - code - groesse) / 3;
  std::vector<TTabellenZeile> zeilen;
  for (char c : codes) {
    const std::string einheit = EinheitText(c);
    TTabellenZeile z;
    z.Zellen << QString(QChar::fromLatin1(c)) << GroessenText(c, einheit);
    // Thresholds T1 to T3 are Bewertungsschwellen(c, 0..2), each with the unit.
    for (int j = 0; j < 3; ++j) z.Zellen << MitEinheit(Richtwert(Bewertungsschwellen(c, j)), einheit);
    zeilen.push_back(z);
  }
  const TBlock erklaerung = Absatz(T(wRichtwerteErklaerung), breite, BerichtSchrift(10), Grau);
  Tabelle(bl, T(wAnhangRichtwerte),
          {{T(wEinheitKennung), code, Qt::AlignLeft},
           {T(wEinheit), groesse, Qt::AlignLeft},
           {QStringLiteral("T1"), t, Qt::AlignRight},
           {QStringLiteral("T2"), t, Qt::AlignRight},
           {QStringLiteral("T3"), breite - code - groesse - 2 * t, Qt::AlignRight}},
          zeilen, &erklaerung);
}
