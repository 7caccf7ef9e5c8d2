/*
 * Lays out and paints the report and writes it as a PDF. MaleBericht sets the measurement's view
 * to the report range and computes statistics. It gets the blocks from BerichtBloecke, has Seiten
 * distribute them onto pages, and paints each page's blocks followed by Rahmen's head and footer.
 * SchreibeA4Pdf wraps that painting in an in-memory PDF that is written to disk only when pages
 * came out.
 */
#include "bericht.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <utility>
#include <vector>

#include "berichtformat.h"
#include "berichtkopf.h"
#include "berichtsprache.h"
#include "berichtteile.h"
#include "csvexport.h"
#include "delimited.h"
#include "malen.h"
#include "pdfmeta.h"
#include "programmversion.h"
#include "seite.h"
#include "sprache.h"

namespace {

constexpr int Rand = 57;  // 15 mm at 96 dpi

QString T(TWord w) { return Q(Sprachtext(w)); }

// The visible range is the report's while it is drawn, and the viewer's again afterwards.
struct TAnsichtMerken {
  TMessung& m;
  int32_t von, bis;
  // Runs on every return from MaleBericht after the guard is made, including when the device
  // refuses a painter.
  ~TAnsichtMerken()
  {
    m.ViewFrom = von;
    m.ViewTo = bis;
  }
};

QString Ersetze(QString text, const QString& a, const QString& b)
{
  return text.replace(QLatin1String("%0"), a).replace(QLatin1String("%1"), b);
}

// The running head of the pages after the first, and the footer of every page.
void Rahmen(QPainter& p, const TMessung& m, const TBerichtOptionen& o, QSize seite, int nr, int anzahl)
{
  const QFont f = BerichtSchrift(10);
  const int h = QFontMetrics(f).height();
  const int breite = seite.width() - 2 * Rand;
  p.setFont(f);
  p.setPen(QColor(0x60, 0x60, 0x60));
  // Only pages after the first get the head: the first title field and the file name, joined by an
  // en dash and cut to the text width.
  if (nr > 1) {
    const std::vector<std::string> titel = SplitCommaText(m.Titel);
    QString kopf = QFileInfo(Q(m.Dateiname)).fileName();
    if (!titel.empty()) kopf = Q(titel.front()) + QStringLiteral("  \u2013  ") + kopf;
    p.drawText(QRect(Rand, Rand - h - 14, breite, h), Qt::AlignLeft | Qt::AlignBottom,
               QFontMetrics(f).elidedText(kopf, Qt::ElideRight, breite));
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    p.drawLine(Rand, Rand - 10, Rand + breite - 1, Rand - 10);
  }
  // The footer rule sits 8 px below the lower limit of the blocks (height − Rand).
  const int y = seite.height() - Rand + 8;
  p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
  p.drawLine(Rand, y, Rand + breite - 1, y);
  p.setPen(QColor(0x60, 0x60, 0x60));
  const QString erstellt = Ersetze(T(wErstelltMit), ProgrammName(), BerichtZeitpunkt(o.Erstellt));
  const QString seiteText = Ersetze(T(wSeiteVon), Ganzzahl(nr), Ganzzahl(anzahl));
  const int seiteBreite = QFontMetrics(f).horizontalAdvance(seiteText);
  QStringList links{erstellt};
  if (const QString berater = BeraterZeile(o.Angaben); !berater.isEmpty()) links.prepend(berater);
  for (int i = 0; i < links.size(); ++i) {
    // Only the first left line shares its row with the right-aligned page number, so it is
    // shortened to leave 16 px before it; a consultant line comes first and pushes "created with"
    // to the second row.
    const int b = i == 0 ? breite - seiteBreite - 16 : breite;
    p.drawText(QRect(Rand, y + 4 + i * h, b, h), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(f).elidedText(links[i], Qt::ElideRight, b));
  }
  p.drawText(QRect(Rand, y + 4, breite, h), Qt::AlignRight | Qt::AlignTop, seiteText);
}

}  // namespace

std::vector<std::vector<TPlatz>> Seiten(const TBerichtBloecke& bl, int oben, int unten)
{
  // There is always at least one page, even when there are no blocks.
  std::vector<std::vector<TPlatz>> seiten(1);
  int y = oben;
  const auto& b = bl.Bloecke;
  for (size_t i = 0; i < b.size(); ++i) {
    int noetig = 0;
    // A block that must stay with its next MitNaechsten blocks needs room for all of them: with y
    // = 950 and unten = 1000, a 40 px block kept with a 30 px one needs 70 px and starts a new
    // page.
    for (size_t j = i; j < b.size() && j <= i + size_t(b[i].MitNaechsten); ++j) {
      noetig += b[j].Hoehe;
      if (j > i && b[j].Kopf >= 0) break;  // a table's first row is enough
    }
    // A page is never left empty, so a block taller than the page still goes onto the current one.
    if (y + noetig > unten && !seiten.back().empty()) {
      seiten.emplace_back();
      y = oben;
      // A table row at the top of a new page gets its table's head repeated above it.
      if (b[i].Kopf >= 0) {
        const TBlock& kopf = bl.Koepfe[size_t(b[i].Kopf)];
        seiten.back().push_back({&kopf, y});
        y += kopf.Hoehe;
      }
    }
    // TPlatz points into bl, so bl must outlive the returned pages.
    seiten.back().push_back({&b[i], y});
    y += b[i].Hoehe;
  }
  return seiten;
}

QString ProgrammName() { return QStringLiteral("ZYVsoft %1").arg(ZyvVersion); }

QString BerichtHindernis(const TMessung& m, const TBereich& b)
{
  return Q(ExportHindernis(m, b));
}

int MaleBericht(TMessung& m, QPagedPaintDevice& geraet, const TBerichtOptionen& o)
{
  if (!BerichtHindernis(m, o.Bereich).isEmpty()) return 0;
  const TBerichtSprache sprache(o.Sprache);
  const TSchriftWieGetippt wieGetippt;
  // Made before the range is changed, so the viewer's range comes back on every return below.
  const TAnsichtMerken merken{m, m.ViewFrom, m.ViewTo};
  m.ViewFrom = o.Bereich.Von;
  m.ViewTo = o.Bereich.Bis;

  QPainter p;
  if (!p.begin(&geraet)) return 0;
  const QSize seite = LogischeKoordinaten(p);
  const int breite = seite.width() - 2 * Rand;
  // Statistics are computed for the report's range and text width, and the blocks built below read
  // them.
  m.makestats(o.Graph.MitFlanken, breite);
  const TBerichtBloecke bloecke = BerichtBloecke(m, o, breite);
  const auto seiten = Seiten(bloecke, Rand, seite.height() - Rand);

  const int anzahl = int(seiten.size());
  for (int s = 0; s < anzahl; ++s) {
    if (s > 0) {
      geraet.newPage();
      LogischeKoordinaten(p);
    }
    for (const TPlatz& platz : seiten[size_t(s)]) {
      // Each block paints between save and restore, so its pen, font or clip does not reach the
      // next block or the footer.
      p.save();
      platz.Block->Malen(p, QRect(Rand, platz.Y, breite, platz.Block->Hoehe));
      p.restore();
    }
    Rahmen(p, m, o, seite, s + 1, anzahl);
  }
  p.end();
  return anzahl;
}

TSchreibErgebnis SchreibeA4Pdf(const QString& pfad, const QString& titel,
                               const TBerichtOptionen& meta,
                               const std::function<int(QPdfWriter&)>& malen)
{
  // Made in memory and written in one piece: the PDF writer does not report failing writes.
  QByteArray inhalt;
  QBuffer puffer(&inhalt);
  puffer.open(QIODevice::WriteOnly);
  int seiten = 0;
  {
    QPdfWriter pdf(&puffer);
    pdf.setCreator(ProgrammName());
    pdf.setTitle(titel);
    pdf.setDocumentXmpMetadata(XmpPaket(BerichtMeta(titel, meta)));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    seiten = malen(pdf);
  }
  // When no page was painted, nothing is written and the result carries only the failure message.
  if (seiten == 0) {
    TSchreibErgebnis erg;
    erg.Meldung = NichtGeschrieben(pfad, QString());
    return erg;
  }
  return SchreibeDatei(pfad, inhalt);
}

TSchreibErgebnis SchreibeBericht(TMessung& m, const QString& pfad, const TBerichtOptionen& o)
{
  TSchreibErgebnis erg;
  const TBerichtSprache sprache(o.Sprache);
  erg.Meldung = BerichtHindernis(m, o.Bereich);
  if (!erg.Meldung.isEmpty()) return erg;
  const std::vector<std::string> titel = SplitCommaText(m.Titel);
  // The PDF title is the first comma field of the log's title, or the generic word when the log
  // has no title.
  return SchreibeA4Pdf(pfad, titel.empty() ? T(wMessbericht) : Q(titel.front()), o,
                       [&](QPdfWriter& pdf) { return MaleBericht(m, pdf, o); });
}
