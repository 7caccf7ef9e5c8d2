/*
 * Builds the report as a list of blocks, each with a height measured up front and a painting
 * closure that captures its text, fonts and widths for the pagination to call later. Generic
 * builders make headings, paragraphs, wrapped lines and tables from the report fonts. The private
 * table builders feed them a range's comments, a single sample's values and its audio files.
 * BerichtBloecke picks the sections for a whole report and MessortBloecke for one place of a
 * survey, appending them in reading order to one TBerichtBloecke. A table also stores a repeated
 * head in Koepfe, and its row blocks point at it by index.
 */
#include "berichtteile.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

#include "berichtbewertung.h"
#include "berichtformat.h"
#include "berichtgraph.h"
#include "berichtkopf.h"
#include "berichtvergleich.h"
#include "dauertext.h"
#include "kommentar.h"
#include "malen.h"
#include "sprache.h"
#include "statistik.h"

using namespace Berichtfarbe;

namespace {

// Padding in pixels on each side of a cell's text; every column width includes it twice.
constexpr int Zellrand = 4;

QString T(TWord w) { return Q(Sprachtext(w)); }

// Only the file's name, without its directories.
QString Dateiteil(const std::string& pfad) { return QFileInfo(Q(pfad)).fileName(); }

// The height of a cell's text at the cell's inner width.
int Zellhoehe(const QFontMetrics& fm, int breite, const QString& text)
{
  // The 100000-pixel height leaves room for any number of wrapped lines; the width is raised to at
  // least 1 for columns narrower than their padding.
  return fm.boundingRect(QRect(0, 0, std::max(1, breite), 100000), Qt::TextWordWrap, text).height();
}

// Lists the range's comments that have text, one row each: number, time, the full comment and each
// shown channel's value at that row. Nothing is added when the range has no such comment.
void Kommentartabelle(TBerichtBloecke& bl, const TMessung& m, const TBereich& b,
                      const std::vector<int32_t>& kanaele, int breite)
{
  std::vector<const TDispKommentar*> kom;
  for (size_t i : KommentareImBereich(m, b)) kom.push_back(&m.Kommentare[i]);
  if (kom.empty()) return;

  const QFontMetrics fm(BerichtSchrift(Tabellengroesse)), fk(BerichtSchrift(Tabellengroesse, true));
  // The number matches the comment's marker in the graph.
  std::vector<TSpalte> spalten;
  spalten.push_back({QStringLiteral("#"), 0, Qt::AlignRight});
  spalten.push_back({T(wZeit), 0, Qt::AlignLeft});
  spalten.push_back({T(wKommentar), 0, Qt::AlignLeft});
  // The number column fits the largest number, which is the count itself; with 12 comments it is
  // the width of "12" plus padding and 8 pixels.
  spalten[0].Breite = fm.horizontalAdvance(Ganzzahl(int64_t(kom.size()))) + 2 * Zellrand + 8;
  int zeitBreite = fk.horizontalAdvance(spalten[1].Kopf);
  for (const auto* k : kom)
    zeitBreite = std::max(zeitBreite, fm.horizontalAdvance(BerichtDatumZeit(m.Zeiten[size_t(k->Position)])));
  spalten[1].Breite = zeitBreite + 2 * Zellrand + 6;
  constexpr size_t Erste = 3;  // the first value column
  int werte = 0;
  for (int32_t i : kanaele) {
    TSpalte s{KanalTitel(*m.Kanal(i)), 0, Qt::AlignRight};
    s.Breite = std::max(fk.horizontalAdvance(s.Kopf), fm.horizontalAdvance(QStringLiteral("0000.00"))) +
               2 * Zellrand + 6;
    werte += s.Breite;
    spalten.push_back(s);
  }
  // The comment keeps at least 30 % of the width; many channels share the rest.
  const int frei = breite - spalten[0].Breite - spalten[1].Breite;
  // Worked example: breite 700, number 30 and time 120 leave frei 550; 30 % of 700 is 210, so
  // values get at most 340. Five columns of 90 (werte 450) then shrink to 90 * 340 / 450 = 68
  // each.
  const int wertePlatz = std::min(werte, frei - breite * 30 / 100);
  for (size_t s = Erste; s < spalten.size(); ++s)
    if (werte > wertePlatz) spalten[s].Breite = spalten[s].Breite * wertePlatz / werte;
  int summe = 0;
  for (size_t s = 0; s < spalten.size(); ++s)
    if (s != Erste - 1) summe += spalten[s].Breite;
  // The comment column takes whatever is left, so the columns add up to exactly breite despite
  // rounding in the scaling; in the example above it gets 700 - 30 - 120 - 340 = 210.
  spalten[Erste - 1].Breite = breite - summe;

  std::vector<TTabellenZeile> zeilen;
  for (const auto* k : kom) {
    TTabellenZeile z;
    // Numbers count from 1 in the order KommentareImBereich returns.
    z.Zellen << Ganzzahl(int64_t(zeilen.size() + 1)) << BerichtDatumZeit(m.Zeiten[size_t(k->Position)])
             << Q(KommentarGanz(k->Text));
    for (int32_t i : kanaele) {
      const TKanal& kanal = *m.Kanal(i);
      // A channel with fewer values than the comment's row gets an empty cell instead of a read
      // past its end.
      z.Zellen << (k->Position < kanal.Anzahl() ? FormatValue(kanal.Werte[size_t(k->Position)]) : QString());
    }
    zeilen.push_back(z);
  }
  Tabelle(bl, T(wKommentare), spalten, zeilen);
}

// In place of graph and statistics for a single sample: what it lacks, in words, and its values.
void Einzelwerttabelle(TBerichtBloecke& bl, const TMessung& m, int32_t zeile,
                       const std::vector<int32_t>& kanaele, int breite)
{
  // The explanatory paragraph goes in as the table's vorspann, so the heading keeps it on the same
  // page as the column heads.
  const TBlock text = Absatz(
      Q(SprachtextMit(wEinMesswertText, {BerichtDatumZeit(m.Zeiten[size_t(zeile)]).toStdString()})),
      breite);
  // Values get a third of the width, channel names the rest.
  const int wertBreite = breite / 3;
  std::vector<TTabellenZeile> zeilen;
  for (int32_t i : kanaele) {
    const TKanal& k = *m.Kanal(i);
    zeilen.push_back(QStringList{KanalTitel(k), zeile < k.Anzahl() ? FormatValue(k.Werte[size_t(zeile)]) : QString()});
  }
  Tabelle(
      bl, T(wEinMesswert),
      {{T(wKanal), breite - wertBreite, Qt::AlignLeft}, {T(wMesswert), wertBreite, Qt::AlignRight}},
      zeilen, &text);
}

// Lists the audio recordings that overlap the range's times, with file name, start and length;
// nothing when none overlap.
void Audiotabelle(TBerichtBloecke& bl, const TMessung& m, const TBereich& b, int breite)
{
  const TDateTime t0 = m.Zeiten[size_t(b.Von)], t1 = m.Zeiten[size_t(b.Bis)];
  std::vector<TTabellenZeile> zeilen;
  // A recording counts when it ends at or after the range's first time and starts at or before its
  // last, so partial overlaps at either edge are included.
  for (const auto& w : m.Audiodateien)
    if (w->Endzeit >= t0 && w->Startzeit <= t1)
      zeilen.push_back(QStringList{Dateiteil(w->Dateiname), BerichtDatumZeit(w->Startzeit),
                                   Q(DauerText(w->Endzeit - w->Startzeit, Sprache, Dezimaltrenner()))});
  if (zeilen.empty()) return;
  // The last column takes the remainder of the division; 700 gives 233, 233 and 234.
  const int drittel = breite / 3;
  Tabelle(bl, T(wTonaufnahmen),
          {{T(wdatei), drittel, Qt::AlignLeft},
           {T(wBeginn), drittel, Qt::AlignLeft},
           {T(wLaenge), breite - 2 * drittel, Qt::AlignLeft}},
          zeilen);
}

}  // namespace

// The graph's font at the given pixel size, made bold when fett is set.
QFont BerichtSchrift(int pixel, bool fett)
{
  QFont f = GraphSchrift(pixel);
  f.setBold(fett);
  return f;
}

void Schreibe(QPainter& p, const QFont& f, const QColor& farbe, const QRect& r, int flags,
              const QString& text)
{
  p.setFont(f);
  p.setPen(farbe);
  p.drawText(r, flags, text);
}

// Each paragraph is laid out on its own with QTextLayout; a blank or whitespace-only paragraph
// yields one empty line. With a limit, the last allowed line, when text remains, joins the rest of
// this paragraph and all later ones with spaces, collapses whitespace and elides to the width.
QStringList Umbruch(const QString& text, const QFont& f, int breite, int hoechstens)
{
  QStringList zeilen;
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const QStringList absaetze = text.split(QLatin1Char('\n'));
  for (int a = 0; a < absaetze.size(); ++a) {
    // The elided last line only breaks the line loop; this check then ends the paragraph loop.
    // Empty gap lines count toward the limit too.
    if (hoechstens > 0 && zeilen.size() >= hoechstens) break;
    const QString& absatz = absaetze[a];
    if (absatz.trimmed().isEmpty()) {
      zeilen << QString();  // a gap between paragraphs
      continue;
    }
    QTextLayout layout(absatz, f);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
      z.setLineWidth(breite);
      // mehr is true when this paragraph continues past the line or another paragraph follows;
      // with hoechstens 3 and two lines kept, a third line that ends the whole text is kept as it
      // is, not elided.
      const bool mehr = z.textStart() + z.textLength() < absatz.size() || a + 1 < absaetze.size();
      if (hoechstens > 0 && zeilen.size() == hoechstens - 1 && mehr) {
        // The last line allowed takes what is left, shortened.
        const QString rest = (QStringList{absatz.mid(z.textStart())} + absaetze.mid(a + 1)).join(' ');
        zeilen << QFontMetrics(f).elidedText(rest.simplified(), Qt::ElideRight, breite);
        break;
      }
      QString zeile = absatz.mid(z.textStart(), z.textLength());
      while (!zeile.isEmpty() && zeile.back().isSpace()) zeile.chop(1);
      zeilen << zeile;
    }
    layout.endLayout();
  }
  return zeilen;
}

// The height is one line of the bold 15-pixel font plus 12 pixels, which hold the rule drawn 3
// pixels below the text and the space after it.
TBlock Ueberschrift(const QString& text, int folgende)
{
  const QFont f = BerichtSchrift(15, true);
  const int h = QFontMetrics(f).height();
  TBlock b;
  b.Hoehe = h + 12;
  b.MitNaechsten = folgende;
  b.Malen = [f, h, text](QPainter& p, const QRect& r) {
    Schreibe(p, f, Tinte, QRect(r.left(), r.top(), r.width(), h), Qt::AlignLeft | Qt::AlignTop, text);
    p.setPen(QPen(Linie, 1));
    p.drawLine(r.left(), r.top() + h + 3, r.right(), r.top() + h + 3);
  };
  return b;
}

TBlock Absatz(const QString& text, int breite, const QFont& f, const QColor& farbe)
{
  TBlock b;
  // The 10 extra pixels leave space below the paragraph; painting wraps in the placed rect with
  // the same font, so the text matches the measured height.
  b.Hoehe = Zellhoehe(QFontMetrics(f), breite, text) + 10;
  b.Malen = [f, text, farbe](QPainter& p, const QRect& r) {
    Schreibe(p, f, farbe, r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  };
  return b;
}

// Each line from Umbruch becomes a block one font line high, so pagination can split long text
// between any two lines; gap lines become blank blocks.
void Textzeilen(TBerichtBloecke& bl, const QString& text, int breite, const QFont& f)
{
  const int h = QFontMetrics(f).height();
  for (const QString& zeile : Umbruch(text, f, breite)) {
    TBlock b;
    b.Hoehe = h;
    b.Malen = [f, h, zeile](QPainter& p, const QRect& r) {
      Schreibe(p, f, Tinte, QRect(r.left(), r.top(), r.width(), h), Qt::AlignLeft | Qt::AlignTop, zeile);
    };
    bl.Bloecke.push_back(b);
  }
}

// Pushes, in order, the heading, the optional vorspann, the column-head block and one block per
// row, then an 18-pixel gap. The continuation head (heading with the continued word, plus column
// heads) goes into bl.Koepfe, and each row block carries its index there.
void Tabelle(TBerichtBloecke& bl, const QString& titel, const std::vector<TSpalte>& spalten,
             const std::vector<TTabellenZeile>& zeilen, const TBlock* vorspann)
{
  const QFont f = BerichtSchrift(Tabellengroesse), fk = BerichtSchrift(Tabellengroesse, true);
  const QFontMetrics fm(f);
  // The colour chip is a square 2 pixels smaller than the font's ascent.
  const int chip = fm.ascent() - 2;
  // Column heads wrap where a channel's name is wider than its values.
  int kh = 0;
  // All head cells share one height: the tallest wrapped head plus padding.
  for (const TSpalte& s : spalten)
    kh = std::max(kh, Zellhoehe(QFontMetrics(fk), s.Breite - 2 * Zellrand, s.Kopf));
  kh += 2 * Zellrand;
  // Captured by value, because it is stored in blocks and run after Tabelle returns.
  auto kopfzeile = [spalten, fk, kh](QPainter& p, int x, int y) {
    int breite = 0;
    for (const TSpalte& s : spalten) breite += s.Breite;
    p.fillRect(QRect(x, y, breite, kh), KopfGrund);
    for (const TSpalte& s : spalten) {
      const QRect zelle(x + Zellrand, y, s.Breite - 2 * Zellrand, kh);
      Schreibe(p, fk, Tinte, zelle, int(s.Ausrichtung) | Qt::AlignVCenter | Qt::TextWordWrap, s.Kopf);
      x += s.Breite;
    }
  };
  TBlock kopf;
  kopf.Hoehe = kh;
  kopf.Malen = [kopfzeile](QPainter& p, const QRect& r) { kopfzeile(p, r.left(), r.top()); };

  // With a vorspann the heading keeps three blocks on its page (vorspann, column heads, first
  // row); without one, two.
  const TBlock ueber = Ueberschrift(titel, vorspann ? 3 : 2);
  const TBlock fortsetzung = Ueberschrift(titel + " " + T(wFortsetzung), 0);
  TBlock wiederholt;
  wiederholt.Hoehe = fortsetzung.Hoehe + kh;
  wiederholt.Malen = [fortsetzung, kopfzeile](QPainter& p, const QRect& r) {
    fortsetzung.Malen(p, r);
    kopfzeile(p, r.left(), r.top() + fortsetzung.Hoehe);
  };
  // The index the continuation head will have, read before it is pushed.
  const int kopfIndex = int(bl.Koepfe.size());
  bl.Koepfe.push_back(wiederholt);
  bl.Bloecke.push_back(ueber);
  if (vorspann) bl.Bloecke.push_back(*vorspann);
  bl.Bloecke.push_back(kopf);

  for (size_t z = 0; z < zeilen.size(); ++z) {
    const TTabellenZeile zeile = zeilen[z];
    // The chip's cell text starts right of the chip.
    const auto innen = [&spalten, &zeile, chip](size_t s) {
      // Worked example: a column 80 wide with an 8-pixel chip leaves 80 - 2 * 4 - (8 + 5) = 59
      // pixels for the chip column's text.
      return spalten[s].Breite - 2 * Zellrand - (int(s) == zeile.ChipSpalte ? chip + 5 : 0);
    };
    // The cell of two chips: its two parts, each with its own chip.
    const int zweiChips = zeile.Chip2.isValid() && zeile.ChipSpalte >= 0 && zeile.ChipSpalte < zeile.Zellen.size() &&
                                  zeile.Zellen[zeile.ChipSpalte].contains('\n')
                              ? zeile.ChipSpalte
                              : -1;
    // The two-chip cell applies only when Chip2 is valid and the chip column's text has a line
    // break. h starts at one font line so an empty row keeps a height; h1 is that cell's first
    // part's height and its second part starts h1 lower, both together counting toward the row.
    int h = fm.height(), h1 = 0;
    // Cells beyond the columns, and columns beyond the row's cells, are ignored.
    for (size_t s = 0; s < spalten.size() && int(s) < zeile.Zellen.size(); ++s) {
      const QString& t = zeile.Zellen[int(s)];
      if (int(s) == zweiChips) {
        h1 = Zellhoehe(fm, innen(s), t.section('\n', 0, 0));
        h = std::max(h, h1 + Zellhoehe(fm, innen(s), t.section('\n', 1)));
      } else {
        h = std::max(h, Zellhoehe(fm, innen(s), t));
      }
    }
    TBlock block;
    block.Hoehe = h + 2 * Zellrand;
    block.Kopf = kopfIndex;
    // The second, fourth and further even-numbered rows get the stripe background.
    const bool gestreift = z % 2 == 1;
    std::vector<int> innenBreiten;
    for (size_t s = 0; s < spalten.size(); ++s) innenBreiten.push_back(innen(s));
    // Everything the painter reads is captured by value, since it runs after this loop's locals
    // are gone.
    block.Malen = [spalten, zeile, innenBreiten, f, gestreift, h, h1, chip, zweiChips](QPainter& p, const QRect& r) {
      int breite = 0;
      for (const TSpalte& s : spalten) breite += s.Breite;
      if (gestreift) p.fillRect(QRect(r.left(), r.top(), breite, h + 2 * Zellrand), Streifen);
      int x = r.left();
      for (size_t s = 0; s < spalten.size() && int(s) < zeile.Zellen.size(); ++s) {
        int links = x + Zellrand;
        const auto quadrat = [&](int y, const QColor& farbe) {
          // The chip is centred on the first text line's ascent, one pixel lower.
          const QRect q(links, y + (QFontMetrics(f).ascent() - chip) / 2 + 1, chip, chip);
          p.fillRect(q, farbe);
          p.setPen(QPen(Grau, 1));
          p.setBrush(Qt::NoBrush);
          p.drawRect(q.adjusted(0, 0, -1, -1));
        };
        if (int(s) == zweiChips) {
          const QString& t = zeile.Zellen[int(s)];
          const int y = r.top() + Zellrand, a = int(spalten[s].Ausrichtung) | Qt::AlignTop | Qt::TextWordWrap;
          quadrat(y, zeile.Chip);
          quadrat(y + h1, zeile.Chip2);
          links += chip + 5;
          Schreibe(p, f, Tinte, QRect(links, y, innenBreiten[s], h1), a, t.section('\n', 0, 0));
          Schreibe(p, f, Tinte, QRect(links, y + h1, innenBreiten[s], h - h1), a, t.section('\n', 1));
          x += spalten[s].Breite;
          continue;
        }
        if (int(s) == zeile.ChipSpalte) {
          quadrat(r.top() + Zellrand, zeile.Chip);
          links += chip + 5;
        }
        const QRect zelle(links, r.top() + Zellrand, innenBreiten[s], h);
        Schreibe(p, f, Tinte, zelle, int(spalten[s].Ausrichtung) | Qt::AlignTop | Qt::TextWordWrap,
                 zeile.Zellen[int(s)]);
        x += spalten[s].Breite;
      }
      p.setPen(QPen(Linie, 1));
      // A rule on the last pixel line of each row.
      p.drawLine(r.left(), r.top() + h + 2 * Zellrand - 1, r.left() + breite - 1,
                 r.top() + h + 2 * Zellrand - 1);
    };
    bl.Bloecke.push_back(block);
  }
  // An empty block that only keeps 18 pixels between the table and what follows.
  TBlock luecke;
  luecke.Hoehe = 18;
  luecke.Malen = [](QPainter&, const QRect&) {};
  bl.Bloecke.push_back(luecke);
}

// Comments without text are skipped. stable_sort keeps comments on the same row in their stored
// order, so table numbers and graph markers agree.
std::vector<size_t> KommentareImBereich(const TMessung& m, const TBereich& b)
{
  std::vector<size_t> kom;
  for (size_t i = 0; i < m.Kommentare.size(); ++i) {
    const TDispKommentar& k = m.Kommentare[i];
    if (!k.Text.empty() && k.Position >= b.Von && k.Position <= b.Bis) kom.push_back(i);
  }
  std::stable_sort(kom.begin(), kom.end(), [&m](size_t x, size_t y) {
    return m.Kommentare[x].Position < m.Kommentare[y].Position;
  });
  return kom;
}

// Header blocks come first. With a loaded reference and NurVergleich, only the comparison follows.
// A single-row range gets findings and a value table in place of assessments, graphs and channel
// blocks. Otherwise the assessment table, findings, graphs, comparison and channel blocks follow.
// Comments and audio close both of the latter cases.
TBerichtBloecke BerichtBloecke(TMessung& m, const TBerichtOptionen& o, int breite)
{
  TBerichtBloecke bl;
  const TBereich& b = o.Bereich;
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  // A range of one row, e.g. Von = Bis = 250, is a single sample.
  const bool einzeln = b.Von == b.Bis;
  // A single sample has no time to assess.
  const std::vector<TKanalBewertung> bewertungen =
      einzeln ? std::vector<TKanalBewertung>{} : BewerteKanaele(m, kanaele, o);
  Kopfbloecke(bl, m, o, bewertungen, breite);
  // A comparison needs both a reference and its loaded measurement.
  const bool vergleich = o.Referenz && o.Referenz->Messung;
  if (vergleich && o.NurVergleich) {
    VergleichsBloecke(bl, m, *o.Referenz->Messung, o.Referenz->Ausrichtung, b, o.Stunden, breite);
    return bl;
  }
  if (einzeln) {
    Befundbloecke(bl, o, breite);
    Einzelwerttabelle(bl, m, b.Von, kanaele, breite);
    if (vergleich)
      VergleichsBloecke(bl, m, *o.Referenz->Messung, o.Referenz->Ausrichtung, b, o.Stunden, breite);
    Kommentartabelle(bl, m, b, kanaele, breite);
    Audiotabelle(bl, m, b, breite);
    return bl;
  }
  Bewertungstabelle(bl, m, o, bewertungen, breite);
  Befundbloecke(bl, o, breite);
  VerlaufBloecke(bl, m, o, breite);
  if (vergleich)
    VergleichsBloecke(bl, m, *o.Referenz->Messung, o.Referenz->Ausrichtung, b, o.Stunden, breite);
  Kanalbloecke(bl, m, o, bewertungen, breite);
  Kommentartabelle(bl, m, b, kanaele, breite);
  Audiotabelle(bl, m, b, breite);
  return bl;
}

// Appends to bl like BerichtBloecke, but starts with the facts only, adds no findings and uses the
// comparison passed in instead of making one. The comparison is drawn only when o.Referenz also
// has its measurement.
void MessortBloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o,
                    const std::vector<TKanalBewertung>& bewertungen, int breite,
                    const TVergleich* vergleich)
{
  const TBereich& b = o.Bereich;
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  Faktenbloecke(bl, m, o, bewertungen, breite);
  if (b.Von == b.Bis) {
    Einzelwerttabelle(bl, m, b.Von, kanaele, breite);
  } else {
    Bewertungstabelle(bl, m, o, bewertungen, breite);
    VerlaufBloecke(bl, m, o, breite);
    if (vergleich && o.Referenz && o.Referenz->Messung)
      VergleichsBloecke(bl, m, *o.Referenz->Messung, *vergleich, o.Stunden, breite);
    Kanalbloecke(bl, m, o, bewertungen, breite);
  }
  Kommentartabelle(bl, m, b, kanaele, breite);
  Audiotabelle(bl, m, b, breite);
}
