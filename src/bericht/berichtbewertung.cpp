/*
 * Builds the assessment parts of the report: a table with one row per channel, and per channel a
 * block with its statistics picture or a sentence on the left and its assessment column on the
 * right. A column is a list of TStueck pieces, each knowing its height and painting itself later
 * at a given top-left corner, so a block's height is known before anything is drawn.
 * BewerteKanaele supplies each channel's assessment for the whole range and, when hours are set,
 * for those hours alone; the table and the columns read the latter.
 */
#include "berichtbewertung.h"

#include <QFontMetrics>
#include <algorithm>

#include "berichtformat.h"
#include "dauertext.h"
#include "graph.h"
#include "malen.h"
#include "sprache.h"
#include "statistik.h"
#include "zahlformat.h"

using namespace Berichtfarbe;

namespace {

QString T(TWord w) { return Q(Sprachtext(w)); }

// In the order of Bandfarbe and of the Anzahl, Anteil and Dauer arrays, index 0 to 3.
const TWord Bandnamen[4] = {wBandKeine, wBandLeicht, wBandStark, wBandExtrem};

constexpr QChar Strich(0x2013);  // in place of a number there is none of

// A figure of the channel with its unit, as its statistics table writes it.
QString Wert(const TKanal& k, double x)
{
  const QString einheit = Q(k.GetEinheit());
  // Without a unit, no trailing blank is added.
  return einheit.isEmpty() ? StatistikZahl(k, x) : StatistikZahl(k, x) + ' ' + einheit;
}

QString KeineWerte(const TBewertung& b)
{
  // When samples were marked, their count goes into the text.
  return b.Markiert > 0
             ? Q(SprachtextMit(wKeineGueltigenWerteMarkiert, {Ganzzahl(b.Markiert).toStdString()}))
             : T(wKeineGueltigenWerte);
}

QString BewertungsTitel(const TBerichtOptionen& o)
{
  return o.Stunden ? Q(SprachtextMit(wBewertungStunden, {StundenBereich(*o.Stunden).toStdString()}))
                   : T(wBewertung);
}

// The share of the samples at or above guide value `ab` (1 or 2), with the value itself.
QString AbRichtwert(const TKanal& k, const TBewertung& b, int ab)
{
  int64_t n = 0;
  // Bands ab to 3 are summed: with N = 1000 and counts {700, 200, 80, 20}, ab = 2 gives 100, a 10
  // % share written over "≥" and the second guide value. This is called only with N > 0.
  for (int j = ab; j < 4; ++j) n += b.Anzahl[size_t(j)];
  QString grenze = QStringLiteral("\u2265 ") + Richtwert(b.Schwellen[size_t(ab - 1)]);
  if (!k.GetEinheit().empty()) grenze += ' ' + Q(k.GetEinheit());
  return Prozent(100.0 * double(n) / double(b.N)) + '\n' + grenze;
}

// A small square of a band's colour with a grey rim.
void Farbfeld(QPainter& p, const QRect& r, const QColor& farbe)
{
  p.fillRect(r, farbe);
  p.setPen(QPen(Grau, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// A part of a column: its height and how it is painted at a place of the column's width.
struct TStueck {
  int Hoehe = 0;
  std::function<void(QPainter&, int x, int y)> Malen;
};

TStueck Text(const QString& text, const QFont& f, const QColor& farbe, int breite)
{
  // Measured in a rectangle 100000 px tall, so only the width limits the wrap; 2 px are added
  // below.
  const int h = QFontMetrics(f).boundingRect(QRect(0, 0, breite, 100000), Qt::TextWordWrap, text).height();
  // The lambda copies the text, font and width because it runs after this function has returned.
  return {h + 2, [=](QPainter& p, int x, int y) {
            Schreibe(p, f, farbe, QRect(x, y, breite, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
          }};
}

// The bands' shares as one bar: each band as wide as its share (at least 2 pixels when it
// holds any sample), the share written in it where it fits.
TStueck Balken(const TBewertung& b, int breite)
{
  constexpr int Hoehe = 20;
  std::array<int, 4> w{};
  int summe = 0, groesster = 0;
  for (size_t j = 0; j < 4; ++j) {
    // Widths are rounded to whole pixels, with at least 2 px for any band that has samples. With
    // breite 300, N 1000 and counts {997, 2, 1, 0}, this gives 299, 2, 2 and 0, a sum of 303.
    w[j] = b.Anzahl[j] == 0 ? 0 : std::max(2, NaechsteGanzzahl(breite * double(b.Anzahl[j]) / double(b.N)));
    summe += w[j];
    if (w[j] > w[size_t(groesster)]) groesster = int(j);
  }
  // The difference, here −3, goes to the widest band (the first one on a tie), so the bar is
  // exactly breite wide: 296, 2, 2 and 0.
  w[size_t(groesster)] += breite - summe;
  const QFont f = BerichtSchrift(10);
  return {Hoehe + 6, [b, w, f, breite](QPainter& p, int x, int y) {
            const int links = x;
            for (size_t j = 0; j < 4; ++j) {
              if (w[j] <= 0) continue;
              const QRect feld(x, y, w[j], Hoehe);
              p.fillRect(feld, QFarbe(Bandfarbe(int(j))));
              const QString text = Prozent(b.Anteil[j]);
              // The share is written only when 6 px of room remain around it.
              if (QFontMetrics(f).horizontalAdvance(text) + 6 <= w[j])
                Schreibe(p, f, Tinte, feld, Qt::AlignCenter, text);
              x += w[j];
            }
            p.setPen(QPen(Grau, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(links, y, breite - 1, Hoehe - 1);
          }};
}

// A time in SI symbols, its two largest parts: "7 h 25 min", "2 d 3 h", "41.3 s".
QString KurzeDauer(double tage)
{
  const QStringList teile = Q(DauerSI(tage, Dezimaltrenner())).split(QLatin1Char(' '));
  // The first four words are two number-and-symbol pairs: "7 h 25 min 12 s" becomes "7 h 25 min".
  return teile.mid(0, 4).join(QLatin1Char(' '));
}

// The four bands: colour, name, share and time.
TStueck Bandliste(const TBewertung& b, int breite)
{
  const QFont f = BerichtSchrift(Tabellengroesse);
  const QFontMetrics fm(f);
  const int h = fm.height() + 2, feld = fm.ascent() - 2;
  std::array<QString, 4> anteil, dauer;
  int anteilBreite = 0, dauerBreite = 0;
  for (size_t j = 0; j < 4; ++j) {
    anteil[j] = Prozent(b.Anteil[j]);
    anteilBreite = std::max(anteilBreite, fm.horizontalAdvance(anteil[j]));
  }
  int namenBreite = 0;
  for (TWord w : Bandnamen) namenBreite = std::max(namenBreite, fm.horizontalAdvance(T(w)));
  // The room left for the time after the colour square, the widest name, the widest share and
  // their gaps.
  const int frei = breite - (feld + 6 + namenBreite + 10 + anteilBreite + 12);
  // The time in words where it fits, else in symbols ("7 h 25 min"), else left out; one form
  // for all four bands, so that they read alike.
  for (bool kurz : {false, true}) {
    dauerBreite = 0;
    for (size_t j = 0; j < 4; ++j) {
      // Bands without samples get no time.
      dauer[j] = b.Anzahl[j] == 0 ? QString()
                 : kurz           ? KurzeDauer(b.Dauer[j])
                                  : Q(DauerText(b.Dauer[j], Sprache, Dezimaltrenner()));
      dauerBreite = std::max(dauerBreite, fm.horizontalAdvance(dauer[j]));
    }
    if (dauerBreite <= frei) break;
  }
  // When neither form fits, the times are dropped and the shares move to the right edge.
  if (dauerBreite > frei) dauerBreite = 0;
  return {4 * h + 4, [=](QPainter& p, int x, int y) {
            for (size_t j = 0; j < 4; ++j) {
              const int zy = y + int(j) * h;
              Farbfeld(p, QRect(x, zy + (fm.ascent() - feld) / 2 + 1, feld, feld), QFarbe(Bandfarbe(int(j))));
              Schreibe(p, f, Tinte, QRect(x + feld + 6, zy, breite, h), Qt::AlignLeft | Qt::AlignTop,
                       T(Bandnamen[j]));
              // Shares are right-aligned in one column, 12 px left of the time column when there
              // is one.
              const int rechts = x + breite - (dauerBreite > 0 ? dauerBreite + 12 : 0);
              Schreibe(p, f, Tinte, QRect(rechts - anteilBreite, zy, anteilBreite, h),
                       Qt::AlignRight | Qt::AlignTop, anteil[j]);
              if (dauerBreite > 0)
                Schreibe(p, f, Grau, QRect(x + breite - dauerBreite, zy, dauerBreite, h),
                         Qt::AlignRight | Qt::AlignTop, dauer[j]);
            }
          }};
}

// The grade: a square of its band's colour and its name.
TStueck Note(const TBewertung& b, int breite)
{
  const QFont f = BerichtSchrift(Textgroesse, true);
  const QFontMetrics fm(f);
  const int feld = fm.ascent() - 1;
  // The name comes from the band the grade gives, clamped to 0..3.
  const QString text = T(wEinstufung) + QStringLiteral(": ") + T(Bandnamen[std::clamp(b.Note, 0, 3)]);
  // The text wraps in the width left of the square and its 6 px gap.
  const TStueck t = Text(text, f, Tinte, breite - feld - 6);
  return {t.Hoehe + 2, [=](QPainter& p, int x, int y) {
            Farbfeld(p, QRect(x, y + (fm.ascent() - feld) / 2 + 1, feld, feld), QFarbe(Bandfarbe(b.Note)));
            t.Malen(p, x + feld + 6, y);
          }};
}

// Minimum, maximum, average and the 95 % value of the whole range beside those in the hours.
TStueck Stundentabelle(const TKanal& k, const TKanalBewertung& kb, const TStunden& stunden, int breite)
{
  const QFont f = BerichtSchrift(Tabellengroesse), fk = BerichtSchrift(Tabellengroesse, true);
  const QFontMetrics fm(f);
  // The name column gets 40 % and each value column 30 %: at breite 300, that is 120, 90 and 90.
  const int wertBreite = breite * 3 / 10, namenBreite = breite - 2 * wertBreite;
  // A dash stands in place of figures where that assessment has no samples.
  const auto zahl = [&k](const TBewertung& b, double x) { return b.N > 0 ? Wert(k, x) : QString(Strich); };
  struct TZeile {
    QString Name, Alle, Stunden;
  };
  // Row 0 is the head: bold, with a rule below it, and with the hours written out.
  const std::vector<TZeile> zeilen = {
      {QString(), T(wGanzerBereich), StundenBereich(stunden)},
      {T(wminimum), zahl(kb.Bereich, kb.Bereich.Min), zahl(kb.Bewertet, kb.Bewertet.Min)},
      {T(wmaximum), zahl(kb.Bereich, kb.Bereich.Max), zahl(kb.Bewertet, kb.Bewertet.Max)},
      {T(wmittelwert), zahl(kb.Bereich, kb.Bereich.Mittel), zahl(kb.Bewertet, kb.Bewertet.Mittel)},
      {T(wP95Zeit), zahl(kb.Bereich, kb.Bereich.P95), zahl(kb.Bewertet, kb.Bewertet.P95)},
  };
  std::vector<int> hoehen;
  int summe = 0;
  const auto hoehe = [](const QFont& s, int b, const QString& t) {
    return QFontMetrics(s).boundingRect(QRect(0, 0, b, 1000), Qt::TextWordWrap, t).height();
  };
  // Each row is as tall as its tallest wrapped cell. The heights are found before painting, so the
  // painter uses the same heights.
  for (size_t i = 0; i < zeilen.size(); ++i) {
    const QFont& s = i == 0 ? fk : f;
    const int h = std::max({fm.height(), hoehe(f, namenBreite - 6, zeilen[i].Name),
                            hoehe(s, wertBreite - 4, zeilen[i].Alle), hoehe(s, wertBreite - 4, zeilen[i].Stunden)}) +
                  2;
    hoehen.push_back(h);
    summe += h;
  }
  return {summe + 4, [=](QPainter& p, int x, int y) {
            for (size_t i = 0; i < zeilen.size(); ++i) {
              const QFont& s = i == 0 ? fk : f;
              const int fl = Qt::AlignTop | Qt::TextWordWrap;
              Schreibe(p, f, Grau, QRect(x, y, namenBreite - 6, hoehen[i]), fl | Qt::AlignLeft, zeilen[i].Name);
              Schreibe(p, s, Tinte, QRect(x + namenBreite, y, wertBreite - 4, hoehen[i]), fl | Qt::AlignRight,
                       zeilen[i].Alle);
              Schreibe(p, s, Tinte, QRect(x + namenBreite + wertBreite, y, wertBreite - 4, hoehen[i]),
                       fl | Qt::AlignRight, zeilen[i].Stunden);
              y += hoehen[i];
              if (i == 0) {
                p.setPen(QPen(Linie, 1));
                p.drawLine(x, y - 1, x + breite - 1, y - 1);
              }
            }
          }};
}

// The assessment column of a channel.
std::vector<TStueck> Bewertungsspalte(const TKanal& k, const TKanalBewertung& kb, const TBerichtOptionen& o,
                                      int breite)
{
  const TBewertung& b = kb.Bewertet;
  std::vector<TStueck> teile;
  teile.push_back(Text(BewertungsTitel(o), BerichtSchrift(Textgroesse, true), Tinte, breite));
  const QFont klein = BerichtSchrift(Tabellengroesse);
  // There are three cases: no samples, no guide values for the unit, or the bar, band list, grade
  // and 95 % value.
  if (b.N == 0) {
    teile.push_back(Text(KeineWerte(b), klein, Tinte, breite));
  } else if (!b.MitSchwellen) {
    teile.push_back(Text(T(wKeineRichtwerte), klein, Tinte, breite));
  } else {
    teile.push_back(Balken(b, breite));
    teile.push_back(Bandliste(b, breite));
    teile.push_back(Note(b, breite));
    teile.push_back(Text(T(wP95Zeit) + ' ' + Wert(k, b.P95), klein, Tinte, breite));
  }
  if (b.N > 0 || b.Markiert > 0) {
    QStringList zaehlung;
    if (b.N > 0) zaehlung << Q(SprachtextMit(wMesswerteBewertet, {Ganzzahl(b.N).toStdString()}));
    // With no samples, the marked count is already in KeineWerte's text, so it is not repeated
    // here.
    if (b.Markiert > 0 && b.N > 0)
      zaehlung << Q(SprachtextMit(wMarkierteAusgelassen, {Ganzzahl(b.Markiert).toStdString()}));
    if (!zaehlung.isEmpty())
      teile.push_back(Text(zaehlung.join(QStringLiteral("; ")), BerichtSchrift(10), Grau, breite));
  }
  if (o.Stunden) {
    // An empty 6 px piece spaces the hours table from the pieces above it.
    teile.push_back({6, [](QPainter&, int, int) {}});
    teile.push_back(Stundentabelle(k, kb, *o.Stunden, breite));
  }
  return teile;
}

int Hoehe(const std::vector<TStueck>& teile)
{
  int h = 0;
  for (const TStueck& t : teile) h += t.Hoehe;
  return h;
}

constexpr int StatHoehe = 236;  // the statistics row's table and histogram

// One channel: its name over its statistics (or the words why there are none) and, beside
// them, its assessment.
TBlock Kanalblock(TMessung& m, const TKanalBewertung& kb, const TBerichtOptionen& o, int breite)
{
  const TKanal& k = *m.Kanal(kb.Kanal);
  constexpr int Abstand = 20;
  // Two equal columns with a 20 px gap: a breite of 680 gives 330 each.
  const int spalte = (breite - Abstand) / 2;
  const QFont fett = BerichtSchrift(13, true);
  const int nh = QFontMetrics(fett).height() + 4;
  const QString worte = StatistikInWorten(k, o.Bereich, kb.Bereich);
  // The key wraps where a language needs more words than the column is wide.
  const TStueck schluessel = Text(T(wHistoSchluessel), BerichtSchrift(10), Grau, spalte - 30);
  // Without words, the left side is the statistics picture, its value axis and the key; its height
  // is fixed rather than measured.
  const TStueck links = worte.isEmpty()
                            ? TStueck{StatHoehe + WertachsenHoehe() + schluessel.Hoehe + 4, {}}
                            : Text(worte, BerichtSchrift(Textgroesse), Tinte, spalte - 30);
  const std::vector<TStueck> rechts = Bewertungsspalte(k, kb, o, spalte);
  TBlock b;
  // The block is as tall as the title plus the taller column (at least 40 px), plus 18 px below.
  b.Hoehe = nh + std::max({links.Hoehe, Hoehe(rechts), 40}) + 18;
  const int index = kb.Kanal;
  // m is captured by reference and the channel is found again by index at paint time, so the
  // measurement must outlive the block.
  b.Malen = [&m, index, worte, links, rechts, spalte, nh, fett, schluessel](QPainter& p, const QRect& r) {
    const TKanal& k = *m.Kanal(index);
    Schreibe(p, fett, Tinte, QRect(r.left(), r.top(), r.width(), nh), Qt::AlignLeft | Qt::AlignTop, KanalTitel(k));
    const int y = r.top() + nh;
    if (worte.isEmpty()) {
      p.save();
      TStatistikZusatz zusatz;
      zusatz.Wertachse = true;
      const int h = StatHoehe + WertachsenHoehe();
      // The painter is saved around PaintStats so that its state does not reach the key or the
      // right column.
      PaintStats(m, index, p, QRect(r.left(), y, spalte, h), false, false, true, zusatz);
      p.restore();
      schluessel.Malen(p, r.left() + 30, y + h);
    } else {
      // Beside the words, a bar in the channel's colour stands where the picture would be.
      p.fillRect(QRect(r.left(), y, 26, std::max(links.Hoehe, 40)), QFarbe(k.Farbe));
      links.Malen(p, r.left() + 30, y);
    }
    int ry = y;
    for (const TStueck& t : rechts) {
      // The right column is painted flush with the block's right edge, spalte wide.
      t.Malen(p, r.left() + r.width() - spalte, ry);
      ry += t.Hoehe;
    }
  };
  return b;
}

}  // namespace

std::vector<TKanalBewertung> BewerteKanaele(const TMessung& m, const std::vector<int32_t>& kanaele,
                                            const TBerichtOptionen& o)
{
  const TBereich& r = o.Bereich;
  const std::vector<TBewertung> bereich = ::BewerteKanaele(m, kanaele, r.Von, r.Bis);
  // Without hours, the assessed result is the range result itself, so both give the same figures.
  const std::vector<TBewertung> bewertet =
      o.Stunden ? ::BewerteKanaele(m, kanaele, r.Von, r.Bis, o.Stunden) : bereich;
  std::vector<TKanalBewertung> b(kanaele.size());
  // Results are matched by position, so each result must hold one entry per requested channel, in
  // the same order.
  for (size_t i = 0; i < kanaele.size(); ++i) b[i] = {kanaele[i], bereich[i], bewertet[i]};
  return b;
}

QString StatistikInWorten(const TKanal& k, const TBereich& b, const TBewertung& bereich)
{
  // Words are used instead of the picture when there are no values or when the range reaches past
  // the channel's samples.
  if (bereich.N == 0 || b.Bis >= k.Anzahl()) return KeineWerte(bereich);
  // When the statistics are valid, the picture is drawn, and the empty text asks for it.
  if (k.StatsGueltig) return {};
  const TKanalstats& s = k.Stats;
  // Otherwise the text gives the constant value or the span between the minimum and the maximum.
  if (s.Min == s.Max) return Q(SprachtextMit(wKonstant, {Wert(k, s.Min).toStdString()}));
  return Q(SprachtextMit(wNurZwischen, {Wert(k, s.Min).toStdString(), Wert(k, s.Max).toStdString()}));
}

void Bewertungstabelle(TBerichtBloecke& bl, const TMessung& m, const TBerichtOptionen& o,
                       const std::vector<TKanalBewertung>& bewertungen, int breite)
{
  if (bewertungen.empty()) return;
  // The columns take 21, 13, 13 and 21 % of breite, and the two guide-value columns share the
  // rest, the last one taking any odd pixel: at 680, that is 142, 88, 88, 142, 110 and 110.
  const int kanal = breite * 21 / 100, zahl = breite * 13 / 100, note = breite * 21 / 100;
  const int ab = (breite - kanal - 2 * zahl - note) / 2;
  const std::vector<TSpalte> spalten = {
      {T(wKanal), kanal, Qt::AlignLeft},
      {T(wmaximum), zahl, Qt::AlignRight},
      {T(wP95Zeit), zahl, Qt::AlignRight},
      {T(wEinstufung), note, Qt::AlignLeft},
      {Q(SprachtextMit(wUeberRichtwert, {"1"})), ab, Qt::AlignRight},
      {Q(SprachtextMit(wUeberRichtwert, {"2"})), breite - kanal - 2 * zahl - note - ab, Qt::AlignRight},
  };
  std::vector<TTabellenZeile> zeilen;
  for (const TKanalBewertung& kb : bewertungen) {
    const TKanal& k = *m.Kanal(kb.Kanal);
    const TBewertung& b = kb.Bewertet;
    TTabellenZeile z;
    z.Zellen << KanalTitel(k);
    if (b.N == 0) {
      // With no samples, every cell is a dash except the grade cell, which says why.
      z.Zellen << Strich << Strich << KeineWerte(b) << Strich << Strich;
    } else if (!b.MitSchwellen) {
      z.Zellen << Wert(k, b.Max) << Wert(k, b.P95) << T(wKeineRichtwerte) << Strich << Strich;
    } else {
      z.Zellen << Wert(k, b.Max) << Wert(k, b.P95) << T(Bandnamen[std::clamp(b.Note, 0, 3)])
               << AbRichtwert(k, b, 1) << AbRichtwert(k, b, 2);
      // Only rows with a grade get the colour chip, placed in the grade column.
      z.ChipSpalte = 3;
      z.Chip = QFarbe(Bandfarbe(b.Note));
    }
    zeilen.push_back(z);
  }
  const TBlock erklaerung = Absatz(T(wBewertungErklaerung), breite, BerichtSchrift(10), Grau);
  Tabelle(bl, BewertungsTitel(o), spalten, zeilen, &erklaerung);
}

void Kanalbloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o,
                  const std::vector<TKanalBewertung>& bewertungen, int breite)
{
  for (size_t i = 0; i < bewertungen.size(); ++i) {
    // The heading goes before the first channel only, so with no channels there is no heading.
    if (i == 0) bl.Bloecke.push_back(Ueberschrift(T(wStatistik), 1));
    bl.Bloecke.push_back(Kanalblock(m, bewertungen[i], o, breite));
  }
}
