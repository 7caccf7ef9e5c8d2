#pragma once
// The report as a column of blocks of known height, which the pagination places on pages: the
// heading block, section headings, the graph, rows of statistics blocks and table rows.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "bericht.h"

struct TBlock {
  int Hoehe = 0;
  std::function<void(QPainter&, const QRect&)> Malen;
  int MitNaechsten = 0;  // that many following blocks go on the same page (under a heading)
  int Kopf = -1;         // the head repeated above this block when it starts a page (tables)
};

struct TBerichtBloecke {
  std::vector<TBlock> Bloecke;
  std::vector<TBlock> Koepfe;  // heads of tables continued on a new page
};

// A block placed on a page, at its top.
struct TPlatz {
  const TBlock* Block;
  int Y;
};

// Places the blocks on pages from `oben` to `unten`: a block that does not fit starts a new
// page, a heading takes what belongs under it along, and a table continued on a new page gets
// its head again.
std::vector<std::vector<TPlatz>> Seiten(const TBerichtBloecke& bl, int oben, int unten);

// The colours of the report's text and tables.
namespace Berichtfarbe {
const QColor Tinte(0x20, 0x20, 0x20);
const QColor Grau(0x60, 0x60, 0x60);
const QColor Linie(0xB0, 0xB0, 0xB0);
const QColor KopfGrund(0xE6, 0xEA, 0xEF);
const QColor Streifen(0xF5, 0xF6, 0xF8);
}  // namespace Berichtfarbe

// The sizes of running text and of tables, in pixels at 96 dpi.
constexpr int Textgroesse = 12;
constexpr int Tabellengroesse = 11;

// The fonts of the report, in pixels at 96 dpi.
QFont BerichtSchrift(int pixel, bool fett = false);

// Writes `text` into `r` in font `f` and colour `farbe`.
void Schreibe(QPainter& p, const QFont& f, const QColor& farbe, const QRect& r, int flags,
              const QString& text);

// The lines `text` takes in `f` at `breite` pixels, broken between words (inside a word only
// where it is wider than a line); a line break of the text starts a new line. With
// `hoechstens` > 0 the text stops after that many lines, the last one shortened with "…".
QStringList Umbruch(const QString& text, const QFont& f, int breite, int hoechstens = 0);

// A section heading with a rule under it; it stays on the page of the `folgende` blocks after it.
TBlock Ueberschrift(const QString& text, int folgende);

// A paragraph of running text, wrapped to the width, in one block.
TBlock Absatz(const QString& text, int breite, const QFont& f = BerichtSchrift(Textgroesse),
              const QColor& farbe = Berichtfarbe::Tinte);

// A text of any length wrapped to the width, one block per line, so that pages may break it.
void Textzeilen(TBerichtBloecke& bl, const QString& text, int breite,
                const QFont& f = BerichtSchrift(Textgroesse));

struct TSpalte {
  QString Kopf;
  int Breite = 0;
  Qt::Alignment Ausrichtung = Qt::AlignLeft;
};

// A table row; a cell of `ChipSpalte` starts with a small square of colour `Chip`, and when
// `Chip2` is valid, its text after the first line break starts with a second one (two grades).
struct TTabellenZeile {
  TTabellenZeile() = default;
  TTabellenZeile(QStringList zellen) : Zellen(std::move(zellen)) {}  // NOLINT: a plain row
  QStringList Zellen;
  int ChipSpalte = -1;
  QColor Chip, Chip2;
};

// A table: a heading, its column heads and one block per row; a page it continues on repeats
// the heading (continued) and the column heads. `vorspann`, when given, stands between the
// heading and the table.
void Tabelle(TBerichtBloecke& bl, const QString& titel, const std::vector<TSpalte>& spalten,
             const std::vector<TTabellenZeile>& zeilen, const TBlock* vorspann = nullptr);

// The comments of the range that have a text, as indices into Kommentare in the order of their
// rows: the rows of the comment table, numbered from 1, and the numbers of their markers.
std::vector<size_t> KommentareImBereich(const TMessung& m, const TBereich& b);

// Every block of a report `breite` pixels wide, in order. The measurement's visible range and
// statistics must already be the report's.
TBerichtBloecke BerichtBloecke(TMessung& m, const TBerichtOptionen& o, int breite);

struct TKanalBewertung;
struct TVergleich;
// The blocks of one place of a survey: a report's without its title, client block and
// findings, with the assessments already made (one per shown channel, in index order).
// With `vergleich` (made with o.Referenz's log over the place's rows and hours), the comparison
// follows the graphs.
void MessortBloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o,
                    const std::vector<TKanalBewertung>& bewertungen, int breite,
                    const TVergleich* vergleich = nullptr);
