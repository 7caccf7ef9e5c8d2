/*
 * Builds the survey report in two passes. First each part (title page, contents, summary, findings
 * when there are any, one section per place that was read, and the guide-value appendix when it
 * has rows) becomes a list of blocks, and Seiten lays those blocks out on pages. The contents is
 * built twice: once without page numbers to learn how many pages it takes, then again with each
 * part's first page. The pages are then painted in order, each block between save and restore, and
 * Rahmen adds head and footer using the total page count. SchreibeUmfragebericht adds the title
 * and metadata and hands the painting to SchreibeA4Pdf.
 */
#include "umfragebericht.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "bericht.h"
#include "berichtformat.h"
#include "berichtkopf.h"
#include "berichtsprache.h"
#include "berichtteile.h"
#include "malen.h"
#include "seite.h"
#include "umfrageorte.h"

using namespace Berichtfarbe;

namespace {

// The same margin on all four sides; Rahmen draws the running head and the footer inside it, above
// the top edge and below the bottom edge of the text area.
constexpr int Rand = 57;  // 15 mm at 96 dpi

QString T(TWord w) { return Q(Sprachtext(w)); }

// Fills "%0" first and "%1" second, each wherever it occurs; for example "%0 of %1" with "3" and
// "12" gives "3 of 12".
QString Ersetze(QString text, const QString& a, const QString& b)
{
  return text.replace(QLatin1String("%0"), a).replace(QLatin1String("%1"), b);
}

// A part of the report that starts on a page of its own; its title goes into the contents.
struct TAbschnitt {
  // An empty title keeps the part out of the contents: the title page and the contents itself have
  // none.
  QString Titel;
  TBerichtBloecke Bloecke;
  // One entry per page, each holding the placements Seiten computed from Bloecke; empty when the
  // part has no blocks, and then the part takes no page.
  std::vector<std::vector<TPlatz>> Seiten;
};

// A block that paints nothing and only takes `hoehe` units of vertical space.
TBlock Luecke(int hoehe)
{
  TBlock b;
  b.Hoehe = hoehe;
  b.Malen = [](QPainter&, const QRect&) {};
  return b;
}

using TAngaben = std::vector<std::pair<QString, QString>>;

// The width of the names' column of blocks of named values that stand one under the other.
int NamenBreite(const std::vector<TAngaben>& bloecke, int breite)
{
  // The widest name among rows whose value is not blank, plus a 16-unit gap, capped at a third of
  // the width. For example, names 90 and 120 wide give 136 for breite 600 and 100 for breite 300;
  // if every value is blank the result is 0.
  int b = 0;
  for (const TAngaben& angaben : bloecke)
    for (const auto& a : angaben)
      if (!a.second.trimmed().isEmpty())
        b = std::max(b, QFontMetrics(BerichtSchrift(Textgroesse)).horizontalAdvance(a.first) + 16);
  return std::min(b, breite / 3);
}

// Named values, one a row, names in a column of their own; empty values are left out.
TBlock Angaben(const TAngaben& angaben, int breite, int namenBreite)
{
  // Row heights are measured once here with the bold value font, wrapped to the value column, and
  // copied into the paint lambda, so drawing and layout agree.
  const QFont name = BerichtSchrift(Textgroesse), wert = BerichtSchrift(Textgroesse, true);
  TAngaben da;
  for (const auto& a : angaben)
    if (!a.second.trimmed().isEmpty()) da.push_back(a);
  std::vector<int> hoehen;
  int summe = 0;
  for (const auto& a : da) {
    // The 100000-unit height only leaves room for unbounded wrapping; +6 is the gap below each
    // row.
    const int h = QFontMetrics(wert).boundingRect(QRect(0, 0, breite - namenBreite, 100000), Qt::TextWordWrap, a.second).height() + 6;
    hoehen.push_back(h);
    summe += h;
  }
  TBlock b;
  b.Hoehe = summe + 10;
  b.Malen = [=](QPainter& p, const QRect& r) {
    int y = r.top();
    for (size_t i = 0; i < da.size(); ++i) {
      const int fl = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
      // The name cell is 8 narrower than its column, leaving a gap before the value; it takes the
      // height measured for the value.
      Schreibe(p, name, Grau, QRect(r.left(), y, namenBreite - 8, hoehen[i]), fl, da[i].first);
      Schreibe(p, wert, Tinte, QRect(r.left() + namenBreite, y, breite - namenBreite, hoehen[i]), fl, da[i].second);
      y += hoehen[i];
    }
  };
  return b;
}

// The letterhead, a gap of 120, the report title in 30 pt bold over the site in 18 pt with a rule
// below, then the client's fields and the consultant.
TAbschnitt Titelseite(const TUmfrageBerichtOptionen& o, int breite)
{
  TAbschnitt s;
  const TBerichtAngaben& a = o.Angaben;
  Briefkopf(s.Bloecke, a, breite);
  s.Bloecke.Bloecke.push_back(Luecke(120));
  const QFont gross = BerichtSchrift(30, true);
  const QString titel = T(wUmfragebericht);
  const QStringList zeilen = Umbruch(Q(a.Ort), BerichtSchrift(18), breite, 3);
  TBlock kopf;
  // Layout height: one title line, one 18 pt line per site line, plus 40 covering the 14 below the
  // last line, the rule and space after it.
  kopf.Hoehe = QFontMetrics(gross).height() + zeilen.size() * QFontMetrics(BerichtSchrift(18)).height() + 40;
  kopf.Malen = [=](QPainter& p, const QRect& r) {
    int y = r.top();
    const int hg = QFontMetrics(gross).height();
    Schreibe(p, gross, Tinte, QRect(r.left(), y, breite, hg), Qt::AlignLeft, titel);
    y += hg;
    const QFont f = BerichtSchrift(18);
    for (const QString& z : zeilen) {
      Schreibe(p, f, Grau, QRect(r.left(), y, breite, QFontMetrics(f).height()), Qt::AlignLeft, z);
      y += QFontMetrics(f).height();
    }
    y += 14;
    p.setPen(QPen(Tinte, 2));
    p.drawLine(r.left(), y, r.left() + breite - 1, y);
  };
  s.Bloecke.Bloecke.push_back(kopf);
  QStringList kontakt;
  // Non-blank contact fields, trimmed, one per line in this order; they fill the single consultant
  // row.
  for (const std::string& t : {a.Name, a.Firma, a.Adresse, a.Telefon, a.EMail})
    if (!Q(t).trimmed().isEmpty()) kontakt << Q(t).trimmed();
  const TAngaben kunde = {{T(wKunde), Q(a.Kunde)},
                          {T(wMessort), Q(a.Ort)},
                          {T(wDatumMessung), Q(a.Datum)},
                          {T(wZweck), Q(a.Zweck)}};
  const TAngaben berater = {{T(wBerater), kontakt.join('\n')}};
  // One name width for both blocks, so their value columns line up.
  const int namen = NamenBreite({kunde, berater}, breite);
  s.Bloecke.Bloecke.push_back(Angaben(kunde, breite, namen));
  s.Bloecke.Bloecke.push_back(Luecke(30));
  s.Bloecke.Bloecke.push_back(Angaben(berater, breite, namen));
  return s;
}

// The contents: a line per part with its first page; `seiten` empty while they are not known.
TAbschnitt Inhalt(const std::vector<TAbschnitt>& teile, const std::vector<int>& seiten, int breite)
{
  TAbschnitt s;
  s.Bloecke.Bloecke.push_back(Ueberschrift(T(wInhalt), 1));
  const QFont f = BerichtSchrift(Textgroesse);
  const int h = QFontMetrics(f).height() + 6;
  for (size_t i = 0; i < teile.size(); ++i) {
    // Skipped parts still count in `i`, so seiten[i] stays the first page of teile[i].
    if (teile[i].Titel.isEmpty()) continue;
    const QString titel = teile[i].Titel;
    const QString nr = i < seiten.size() ? QString::number(seiten[i]) : QString();
    TBlock b;
    b.Hoehe = h;
    b.Malen = [=](QPainter& p, const QRect& r) {
      const QFontMetrics fm(f);
      // Four zeros' width is kept for the page number; the title is elided to leave that space
      // plus 30.
      const int nrBreite = fm.horizontalAdvance(QStringLiteral("0000"));
      const QString text = fm.elidedText(titel, Qt::ElideRight, breite - nrBreite - 30);
      Schreibe(p, f, Tinte, QRect(r.left(), r.top(), breite, h), Qt::AlignLeft | Qt::AlignVCenter, text);
      Schreibe(p, f, Tinte, QRect(r.left(), r.top(), breite, h), Qt::AlignRight | Qt::AlignVCenter, nr);
      // Dots lead the eye from the title to its page.
      p.setPen(QPen(Linie, 1, Qt::DotLine));
      const int y = r.top() + h / 2 + fm.ascent() / 2 - 1;
      // The dotted line runs from 8 after the drawn title to 8 before the number column.
      p.drawLine(r.left() + fm.horizontalAdvance(text) + 8, y, r.left() + breite - nrBreite - 8, y);
    };
    s.Bloecke.Bloecke.push_back(b);
  }
  return s;
}

// The running head of every page after the title page, and the footer.
void Rahmen(QPainter& p, const TUmfrageBerichtOptionen& o, QSize seite, int nr, int anzahl)
{
  const QFont f = BerichtSchrift(10);
  const QFontMetrics fm(f);
  const int h = fm.height();
  const int breite = seite.width() - 2 * Rand;
  // The title page gets neither head nor footer.
  if (nr == 1) return;
  QStringList kopf;
  for (const std::string& t : {o.Angaben.Kunde, o.Angaben.Ort})
    if (!Q(t).trimmed().isEmpty()) kopf << Q(t).simplified();
  // Client and site joined by an en dash; the report's name stands in when both are blank.
  if (kopf.isEmpty()) kopf << T(wUmfragebericht);
  p.setFont(f);
  p.setPen(Grau);
  // The head sits bottom-aligned 14 above the text area, over a rule 10 above it.
  p.drawText(QRect(Rand, Rand - h - 14, breite, h), Qt::AlignLeft | Qt::AlignBottom,
             fm.elidedText(kopf.join(QStringLiteral("  \u2013  ")), Qt::ElideRight, breite));
  p.setPen(QPen(Linie, 1));
  p.drawLine(Rand, Rand - 10, Rand + breite - 1, Rand - 10);
  // The footer rule lies 8 below the text area, with the footer lines starting 4 below the rule.
  const int y = seite.height() - Rand + 8;
  p.drawLine(Rand, y, Rand + breite - 1, y);
  p.setPen(Grau);
  const QString seiteText = Ersetze(T(wSeiteVon), Ganzzahl(nr), Ganzzahl(anzahl));
  const int seiteBreite = fm.horizontalAdvance(seiteText);
  QStringList links{Ersetze(T(wErstelltMit), ProgrammName(), BerichtZeitpunkt(o.Erstellt))};
  // The consultant line, when there is one, comes first and the "created with" line moves below
  // it.
  if (const QString berater = BeraterZeile(o.Angaben); !berater.isEmpty()) links.prepend(berater);
  for (int i = 0; i < links.size(); ++i) {
    // Only the first line shares its row with the page number, so only it is narrowed by the
    // number's width plus 16.
    const int b = i == 0 ? breite - seiteBreite - 16 : breite;
    p.drawText(QRect(Rand, y + 4 + i * h, b, h), Qt::AlignLeft | Qt::AlignTop, fm.elidedText(links[i], Qt::ElideRight, b));
  }
  p.drawText(QRect(Rand, y + 4, breite, h), Qt::AlignRight | Qt::AlignTop, seiteText);
}

}  // namespace

int MaleUmfragebericht(std::vector<TMessortDaten>& orte, QPagedPaintDevice& geraet,
                       const TUmfrageBerichtOptionen& o)
{
  const TBerichtSprache sprache(o.Sprache);
  const TSchriftWieGetippt wieGetippt;
  QPainter p;
  // A device that refuses the painter gets nothing painted and the report has 0 pages.
  if (!p.begin(&geraet)) return 0;
  const QSize seite = LogischeKoordinaten(p);
  const int breite = seite.width() - 2 * Rand, oben = Rand, unten = seite.height() - Rand;

  // Layout first: every part's pages, so that the contents and "page x of y" know them.
  std::vector<TAbschnitt> teile;
  teile.push_back(Titelseite(o, breite));
  // Placeholder so that index 0 is the title page and index 1 the contents, which the steps below
  // rely on.
  teile.emplace_back();  // the contents, made when the pages are known
  TAbschnitt uebersicht;
  uebersicht.Titel = T(wUebersicht);
  Uebersichtsbloecke(uebersicht.Bloecke, orte, Uebersicht(orte, o.Rangfolge), o.Rangfolge, breite);
  teile.push_back(std::move(uebersicht));
  // Findings only when their text is not blank; Befundbloecke takes TBerichtOptionen, so one
  // carrying only the fields is built.
  if (!Q(o.Angaben.Befund).trimmed().isEmpty()) {
    TAbschnitt befund;
    befund.Titel = T(wBefund);
    TBerichtOptionen b;
    b.Angaben = o.Angaben;
    Befundbloecke(befund.Bloecke, b, breite);
    teile.push_back(std::move(befund));
  }
  // Only read places are numbered, from 1 with no gaps, and the same number goes into the title
  // and the section.
  size_t nr = 0;
  for (TMessortDaten& d : orte) {
    if (!d.Gelesen) continue;
    TAbschnitt ort;
    ort.Titel = MessortTitel(d, ++nr);
    Messortbloecke(ort.Bloecke, d, nr, o, breite);
    teile.push_back(std::move(ort));
  }
  TAbschnitt anhang;
  anhang.Titel = T(wAnhangRichtwerte);
  Richtwertbloecke(anhang.Bloecke, orte, breite);
  // Richtwertbloecke adds nothing when no place was graded against thresholds; the appendix is
  // then dropped.
  if (!anhang.Bloecke.Bloecke.empty()) teile.push_back(std::move(anhang));

  // The placeholder contents has no blocks yet and so gets no pages here.
  for (TAbschnitt& t : teile)
    if (!t.Bloecke.Bloecke.empty()) t.Seiten = Seiten(t.Bloecke, oben, unten);
  // The contents take as many pages with numbers as without: one line per part either way.
  teile[1] = Inhalt(teile, {}, breite);
  // Seiten runs on the Bloecke that teile[1] holds after the assignment.
  teile[1].Seiten = Seiten(teile[1].Bloecke, oben, unten);
  std::vector<int> erste;
  int anzahl = 0;
  // erste[i] is the first page of part i. For example, a title page of 1, contents of 1 and
  // summary of 2 give 1, 2, 3 and the next part starts at 5; anzahl ends as the total.
  for (const TAbschnitt& t : teile) {
    erste.push_back(anzahl + 1);
    anzahl += int(t.Seiten.size());
  }
  teile[1] = Inhalt(teile, erste, breite);
  teile[1].Seiten = Seiten(teile[1].Bloecke, oben, unten);

  int nummer = 0;
  for (const TAbschnitt& t : teile)
    for (const auto& s : t.Seiten) {
      // The device starts on its first page; every later page needs newPage, and the coordinates
      // are set again so every page uses the same units.
      if (nummer > 0) {
        geraet.newPage();
        LogischeKoordinaten(p);
      }
      ++nummer;
      for (const TPlatz& platz : s) {
        // Saving and restoring keeps one block's pen, font or transform from reaching the next
        // block or Rahmen.
        p.save();
        platz.Block->Malen(p, QRect(Rand, platz.Y, breite, platz.Block->Hoehe));
        p.restore();
      }
      // Head and footer come after the blocks, with the page number counted across all parts.
      Rahmen(p, o, seite, nummer, anzahl);
    }
  p.end();
  // The number of pages painted, the same as anzahl.
  return nummer;
}

TSchreibErgebnis SchreibeUmfragebericht(std::vector<TMessortDaten>& orte, const QString& pfad,
                                        const TUmfrageBerichtOptionen& o)
{
  const TBerichtSprache sprache(o.Sprache);
  // The document title is the report's name, plus an en dash and the site with its whitespace
  // simplified when the site is not blank.
  QString titel = T(wUmfragebericht);
  if (!Q(o.Angaben.Ort).trimmed().isEmpty()) titel += QStringLiteral(" \u2013 ") + Q(o.Angaben.Ort).simplified();
  TBerichtOptionen meta;
  meta.Angaben = o.Angaben;
  meta.Sprache = o.Sprache;
  meta.Erstellt = o.Erstellt;
  // The lambda holds orte and o by reference and runs inside SchreibeA4Pdf, while both are still
  // alive.
  return SchreibeA4Pdf(pfad, titel, meta,
                       [&](QPdfWriter& pdf) { return MaleUmfragebericht(orte, pdf, o); });
}
