/*
 * Builds the report's before/after comparison as blocks appended to a TBerichtBloecke.
 * VergleichsBloecke either computes the comparison with Vergleiche or takes one already made, and
 * drops the pairs and rows whose after channel is hidden. It then appends the facts table,
 * followed by either a message or the per-unit graphs and the change table, and finally the lists
 * of channels without a partner. Graph blocks paint later through lambdas that hold the after
 * measurement by reference and a shared reference to the before one, briefly setting the after
 * measurement's view range to the compared rows. The helpers in the anonymous namespace turn
 * values, grades, durations and changes into locale text, with an en dash where there is no
 * figure.
 */
#include "berichtvergleich.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>

#include "berichtformat.h"
#include "berichtgraph.h"
#include "dauertext.h"
#include "graph.h"
#include "malen.h"
#include "sprache.h"
#include "statistik.h"
#include "zahlformat.h"

using namespace Berichtfarbe;

namespace {

// Text of a word in the current language, as a QString.
QString T(TWord w)
{
  return Q(Sprachtext(w));
}

constexpr QChar Strich(0x2013);  // in place of a figure there is none of

// Grade names by band, indexed by a grade from 0 to 3.
const TWord Bandnamen[4] = {wBandKeine, wBandLeicht, wBandStark, wBandExtrem};

// A signed number in the locale: "+12.5", "−3.0", "0".
QString MitVorzeichen(double x, int stellen)
{
  const QString betrag = QLocale().toString(std::fabs(x), 'f', stellen);
  // The result is compared with zero formatted the same way, so a value that rounds to zero
  // carries no sign: −0.04 with one place gives "0.0", not "−0.0".
  if (betrag == QLocale().toString(0.0, 'f', stellen)) return betrag;
  // A plus for positive values and U+2212 for negative ones, so −3 with one place gives "−3.0".
  return (x > 0 ? QStringLiteral("+") : QString(QChar(0x2212))) + betrag;
}

// Up, down or level, so that the direction reads at a glance.
QString Pfeil(double x)
{
  return x > 0 ? QStringLiteral("\u25B2 ") : x < 0 ? QStringLiteral("\u25BC ") : QString();
}

QString Wert(const TKanal& k, const std::optional<double>& x)
{
  // No value gives the dash; otherwise the figure is formatted for the channel, with its unit
  // after a space only when the channel has one.
  if (!x) return Strich;
  const QString einheit = Q(k.GetEinheit());
  return einheit.isEmpty() ? StatistikZahl(k, *x) : StatistikZahl(k, *x) + ' ' + einheit;
}

QString Anteil(const std::optional<double>& x)
{
  return x ? Prozent(*x) : QString(Strich);
}

QString Note(const TBewertung& b)
{
  // A grade is shown only when the assessment has shares and a grade of 0 or more; the clamp puts
  // a grade above 3 on the last band name.
  return b.MitAnteilen() && b.Note >= 0 ? T(Bandnamen[std::clamp(b.Note, 0, 3)]) : QString(Strich);
}

QString Dauer(double tage)
{
  const QString d = Q(DauerText(tage, Sprache, Dezimaltrenner()));
  // An empty duration text is shown as "0" and the word for seconds, so a zero-length span still
  // reads as a duration.
  return d.isEmpty() ? "0 " + T(wSekunden) : d;
}

QString Zeitraum(const TMessung& m, int32_t von, int32_t bis)
{
  // von and bis are row indices into m.Zeiten and must lie within it.
  return BerichtTagDatumZeit(m.Zeiten[size_t(von)]) + QStringLiteral(" \u2013 ") +
         BerichtTagDatumZeit(m.Zeiten[size_t(bis)]);
}

}  // namespace

QString AusrichtungsText(const TVergleich& v)
{
  QString art = T(v.Ausrichtung.Art == TAusrichtungsArt::Tag     ? wAusrichtungTag
                  : v.Ausrichtung.Art == TAusrichtungsArt::Start ? wAusrichtungStart
                                                                 : wAusrichtungSekunden);
  // The alignment word may end in a colon; it is dropped because here the word stands last in the
  // line.
  if (art.endsWith(':')) art.chop(1);
  // The shift is in milliseconds and becomes days for the duration text. A shift of −7 days gives
  // tage = −7, the duration of 7 days as betrag and U+2212 as vz.
  const double tage = double(v.Verschiebung) / MSekProTag;
  const QString betrag = Dauer(std::fabs(tage));
  const QString vz = v.Verschiebung > 0 ? "+" : v.Verschiebung < 0 ? QString(QChar(0x2212)) : "";
  return T(wVerschiebung) + ' ' + vz + betrag + QStringLiteral(" \u00B7 ") + art;
}

namespace {

// The facts of both measurements side by side: file, first and last sample, duration, the
// time compared on each one's own clock and the hours and samples assessed.
void Faktentabelle(TBerichtBloecke& bl, const TMessung& nachher, const TMessung& vorher,
                   const TVergleich& v, const std::optional<TStunden>& stunden, int breite)
{
  // The label column takes 26 % and the two value columns split the rest. The last column takes
  // what integer division leaves, so the widths always add up to breite: for 501 they are 130, 185
  // and 186.
  const int erste = breite * 26 / 100, rest = (breite - erste) / 2;
  const std::vector<TSpalte> spalten = {{QString(), erste, Qt::AlignLeft},
                                        {T(wVorher), rest, Qt::AlignLeft},
                                        {T(wNachher), breite - erste - rest, Qt::AlignLeft}};
  // Index 0 is before and 1 is after, in the order of the columns; each row's lambda is called
  // with 0, then 1.
  const TMessung* seiten[2] = {&vorher, &nachher};
  std::vector<TTabellenZeile> zeilen;
  const auto zeile = [&](const QString& name, const std::function<QString(int)>& wert) {
    zeilen.push_back(QStringList{name, wert(0), wert(1)});
  };
  zeile(T(wdatei), [&](int s) { return QFileInfo(Q(seiten[s]->Dateiname)).fileName(); });
  zeile(T(wErsterMesswert), [&](int s) { return BerichtTagDatumZeit(seiten[s]->Zeiten.front()); });
  zeile(T(wLetzterMesswert), [&](int s) { return BerichtTagDatumZeit(seiten[s]->Zeiten.back()); });
  zeile(T(wMessdauer),
        [&](int s) { return Dauer(seiten[s]->Zeiten.back() - seiten[s]->Zeiten.front()); });
  const TUeberlappung& u = v.Gemeinsam;
  // Without common time only each file's own facts are shown, because the compared span needs the
  // overlap's row indices.
  if (!u.Leer) {
    zeile(T(wVerglicheneZeit), [&](int s) {
      return s == 0 ? Zeitraum(vorher, u.VorherVon, u.VorherBis)
                    : Zeitraum(nachher, u.NachherVon, u.NachherBis);
    });
    zeile(T(wBewerteteStunden), [&](int s) {
      int64_t n = 0;
      // Per side, the sample count is the largest N over all comparison rows of that side.
      for (const TVergleichsZeile& z : v.Zeilen) n = std::max(n, s == 0 ? z.Vorher.N : z.Nachher.N);
      // Without a stunden restriction, the text says all hours of the range were assessed.
      const QString stundenText = stunden ? StundenBereich(*stunden) : T(wAlleStundenDesBereichs);
      return stundenText + '\n' + Q(SprachtextMit(wMesswerteBewertet, {Ganzzahl(n).toStdString()}));
    });
  }
  // The alignment text, grey and at 10 points, is given to Tabelle as the paragraph before the
  // table.
  const TBlock vorspann = Absatz(AusrichtungsText(v), breite, BerichtSchrift(10), Grau);
  Tabelle(bl, T(wVorherNachher), spalten, zeilen, &vorspann);
}

// One graph of a unit's channels, both measurements over the compared rows.
TBlock Graphblock(TMessung& m, const TUeberlappung& u, std::shared_ptr<const TGraphReferenz> ref,
                  const std::vector<int32_t>& kanaele, int breite)
{
  TGraphOptionen go;
  go.Interaktiv = false;
  go.Kanaele = kanaele;
  go.AchsenAussen = true;
  go.MitKommentaren = false;
  go.MitTitel = false;
  go.OhneLigaturen = true;
  // The plot is 40 % as high as it is wide; the block reserves 12 pixels more below it.
  const QRect feld(0, 0, breite, breite * 40 / 100);
  TBlock b;
  b.Hoehe = feld.height() + 12;
  // m is captured by reference, so the measurement must outlive the block. ref is a copy of the
  // shared pointer, which keeps the reference alive as long as the block exists.
  b.Malen = [&m, u, ref, go, feld](QPainter& p, const QRect& r) {
    // The view range is saved, set to the after measurement's compared rows for painting and
    // restored at the end, so painting leaves the measurement's view as it was.
    const int32_t von = m.ViewFrom, bis = m.ViewTo;
    m.ViewFrom = u.NachherVon;
    m.ViewTo = u.NachherBis;
    TGraphOptionen o = go;
    // The options take a raw pointer, drawn here from the shared pointer the lambda owns.
    o.Referenz = ref.get();
    const QRect g = feld.translated(r.topLeft());
    double yMax = 0, yMin = 0;
    PaintGraph(m, p, g, o, yMax, yMin);
    p.setPen(QPen(Linie, 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel frame around the plot area, widened by one pixel to the left and top.
    p.drawRect(PlotRechteck(m, g, o).adjusted(-1, -1, 0, 0));
    m.ViewFrom = von;
    m.ViewTo = bis;
  };
  return b;
}

TBlock Graphkopf(const QString& text)
{
  const QFont fett = BerichtSchrift(13, true);
  TBlock b;
  b.Hoehe = QFontMetrics(fett).height() + 6;
  b.MitNaechsten = 1;
  b.Malen = [=](QPainter& p, const QRect& r) {
    p.setFont(fett);
    p.setPen(Tinte);
    p.drawText(QRect(r.left(), r.top(), r.width(), QFontMetrics(fett).height()),
               Qt::AlignLeft | Qt::AlignBottom, text);
  };
  return b;
}

// Per matched channel its measures before and after and their change, and its grade.
void Aenderungstabelle(TBerichtBloecke& bl, const TMessung& nachher, const TVergleich& v,
                       const std::optional<TStunden>& stunden, int breite)
{
  // The columns are channel 22 %, measure 24 %, before and after 18 % each, and the change the
  // remainder. For 500 they are 110, 120, 90, 90 and 90.
  const int kanal = breite * 22 / 100, mass = breite * 24 / 100, zahl = breite * 18 / 100;
  const std::vector<TSpalte> spalten = {
      {T(wKanal), kanal, Qt::AlignLeft},
      {QString(), mass, Qt::AlignLeft},
      {T(wVorher), zahl, Qt::AlignRight},
      {T(wNachher), zahl, Qt::AlignRight},
      {T(wAenderung), breite - kanal - mass - 2 * zahl, Qt::AlignRight}};
  // Read in step with Vergleichsmasse by the same index i, so the orders of the two lists must
  // agree. The last two names are the shares above guide values 1 and 2.
  const QString massnamen[] = {T(wmaximum), T(wmittelwert), T(wP95Zeit),
                               Q(SprachtextMit(wUeberRichtwert, {"1"})),
                               Q(SprachtextMit(wUeberRichtwert, {"2"}))};
  std::vector<TTabellenZeile> zeilen;
  for (const TVergleichsZeile& z : v.Zeilen) {
    // The channel's title and unit come from the after side of the pair.
    const TKanal& k = *nachher.Kanal(z.Paar.Nachher);
    for (size_t i = 0; i < std::size(Vergleichsmasse); ++i) {
      const TVergleichsmass m = Vergleichsmasse[i];
      const std::optional<double> a = Messwert(z.Vorher, m), b = Messwert(z.Nachher, m);
      // Shares of time are shown as percentages; the other measures are shown in the channel's
      // unit.
      const bool anteil = m == vm_above_t1 || m == vm_above_t2;
      // The channel title stands only on its first measure row, so its rows read as one group.
      zeilen.push_back(QStringList{i == 0 ? KanalTitel(k) : QString(), massnamen[i],
                                   anteil ? Anteil(a) : Wert(k, a), anteil ? Anteil(b) : Wert(k, b),
                                   AenderungsText(Aenderung(a, b, m), m)});
    }
    TTabellenZeile note(
        QStringList{QString(), T(wEinstufung), Note(z.Vorher), Note(z.Nachher), QString()});
    // The change cell gets an arrow only when both grades exist. Grade 1 before and 2 after gives
    // ▲, 2 before and 1 after gives ▼, and equal grades give nothing.
    if (z.Vorher.MitAnteilen() && z.Nachher.MitAnteilen())
      note.Zellen[4] = Pfeil(z.Nachher.Note - z.Vorher.Note).trimmed();
    // The after grade is marked with its band colour in column 3.
    if (z.Nachher.MitAnteilen()) {
      note.ChipSpalte = 3;
      note.Chip = QFarbe(Bandfarbe(z.Nachher.Note));
    }
    zeilen.push_back(note);
  }
  const QString titel =
      stunden ? Q(SprachtextMit(wBewertungStunden, {StundenBereich(*stunden).toStdString()}))
              : T(wBewertung);
  Tabelle(bl, T(wVorherNachher) + QStringLiteral(": ") + titel, spalten, zeilen);
}

QString Kanalliste(const TMessung& m, const std::vector<int32_t>& kanaele)
{
  QStringList namen;
  for (int32_t i : kanaele) namen << KanalTitel(*m.Kanal(i));
  return namen.join(QStringLiteral(", "));
}

}  // namespace

// A missing change gives the dash. Shares of time change in percentage points and the other
// measures in percent, each with one decimal place and its arrow.
QString AenderungsText(std::optional<double> aenderung, TVergleichsmass m)
{
  if (!aenderung) return Strich;
  const double x = *aenderung;
  if (m == vm_above_t1 || m == vm_above_t2)
    return Pfeil(x) + Q(SprachtextMit(wProzentpunkte, {MitVorzeichen(x, 1).toStdString()}));
  return Pfeil(x) + MitVorzeichen(x, 1) + QStringLiteral(" %");
}

void VergleichsBloecke(TBerichtBloecke& bl, TMessung& nachher, const TMessung& vorher,
                       const TAusrichtung& a, const TBereich& bereich,
                       const std::optional<TStunden>& stunden, int breite)
{
  // If either measurement has no samples, no blocks are added and Vergleiche is not called.
  if (nachher.Zeiten.empty() || vorher.Zeiten.empty()) return;
  VergleichsBloecke(bl, nachher, vorher, Vergleiche(vorher, nachher, a, bereich.Von, bereich.Bis, stunden),
                    stunden, breite);
}

void VergleichsBloecke(TBerichtBloecke& bl, TMessung& nachher, const TMessung& vorher, TVergleich v,
                       const std::optional<TStunden>& stunden, int breite)
{
  // The check is repeated for callers with a comparison already made, because the facts table
  // reads each measurement's first and last time.
  if (nachher.Zeiten.empty() || vorher.Zeiten.empty()) return;
  // The report speaks of its shown channels only.
  const auto versteckt = [&nachher](const TKanalPaar& p) {
    return !nachher.Angezeigt[size_t(p.Nachher)];
  };
  // v is a by-value copy, so dropping the pairs and rows of hidden after channels leaves the
  // caller's comparison unchanged.
  const auto ende = std::remove_if(v.Zuordnung.Paare.begin(), v.Zuordnung.Paare.end(), versteckt);
  v.Zuordnung.Paare.erase(ende, v.Zuordnung.Paare.end());
  v.Zeilen.erase(std::remove_if(v.Zeilen.begin(), v.Zeilen.end(),
                                [&](const TVergleichsZeile& z) { return versteckt(z.Paar); }),
                 v.Zeilen.end());
  std::vector<int32_t> nurNachher;
  // Only the after measurement's visibility filters the channels without a partner; NurVorher is
  // listed in full.
  for (int32_t i : v.Zuordnung.NurNachher)
    if (nachher.Angezeigt[size_t(i)]) nurNachher.push_back(i);

  Faktentabelle(bl, nachher, vorher, v, stunden, breite);
  // No matched shown channel, or no common time, replaces the graphs and the table with a one-line
  // message. The lists of unpaired channels follow in every case.
  if (v.Zeilen.empty()) {
    bl.Bloecke.push_back(Absatz(T(wKeinPartner), breite));
  } else if (v.Gemeinsam.Leer) {
    bl.Bloecke.push_back(Absatz(T(wKeineGemeinsameZeit), breite));
  } else {
    // One reference to the before measurement, its shift and the channel pairs, shared by every
    // graph block of this comparison.
    auto ref = std::make_shared<TGraphReferenz>();
    ref->Messung = &vorher;
    ref->VerschiebungMSek = v.Verschiebung;
    for (const TKanalPaar& p : v.Zuordnung.Paare) ref->Paare.push_back({p.Vorher, p.Nachher});
    // A single common row has no course to draw.
    const bool mitGraph = v.Gemeinsam.NachherBis > v.Gemeinsam.NachherVon;
    // For each unit of the after measurement, the graph keeps only channels that have a partner; a
    // unit with none gets no heading and no graph.
    for (const TEinheitGraph& g :
         mitGraph ? GraphenNachEinheit(nachher) : std::vector<TEinheitGraph>{}) {
      std::vector<int32_t> kanaele;
      for (int32_t k : g.Kanaele)
        if (std::any_of(ref->Paare.begin(), ref->Paare.end(),
                        [k](const TGraphReferenz::TPaar& p) { return p.Eigener == k; }))
          kanaele.push_back(k);
      if (kanaele.empty()) continue;
      bl.Bloecke.push_back(Graphkopf(GroessenText(g.Code, g.Einheit)));
      bl.Bloecke.push_back(Graphblock(nachher, v.Gemeinsam, ref, kanaele, breite));
    }
    // The change table follows the graphs, even when no graph was drawn.
    Aenderungstabelle(bl, nachher, v, stunden, breite);
  }
  // Channels of either side without a partner are named in grey at the end.
  if (!v.Zuordnung.NurVorher.empty())
    bl.Bloecke.push_back(
        Absatz(Q(SprachtextMit(wOhnePartnerVorher,
                               {Kanalliste(vorher, v.Zuordnung.NurVorher).toStdString()})),
               breite, BerichtSchrift(Textgroesse), Grau));
  if (!nurNachher.empty())
    bl.Bloecke.push_back(Absatz(
        Q(SprachtextMit(wOhnePartnerNachher, {Kanalliste(nachher, nurNachher).toStdString()})),
        breite, BerichtSchrift(Textgroesse), Grau));
}
