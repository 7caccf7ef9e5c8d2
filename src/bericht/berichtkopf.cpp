/*
 * Builds the report's opening blocks: the letterhead, the title, the customer grid and the facts,
 * plus the notes and the finding. Kopfbloecke adds them in that order, the notes through
 * Faktenbloecke; Befundbloecke is called on its own. Each builder works out its block's height
 * from font metrics when the block is made. Its painting closure captures what it needs by value,
 * so the measured height and the drawing use the same lines. Raster lays out named values in up to
 * two columns, for the tinted customer grid and for the untinted facts.
 */
#include "berichtkopf.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>
#include <array>

#include "berichtformat.h"
#include "dauertext.h"
#include "delimited.h"
#include "logo.h"
#include "malen.h"
#include "seite.h"
#include "sprache.h"

using namespace Berichtfarbe;

namespace {

QString T(TWord w) { return Q(Sprachtext(w)); }

QString Dateiteil(const std::string& pfad) { return QFileInfo(Q(pfad)).fileName(); }

// The box the logo is fitted into: 40 × 20 mm.
constexpr int LogoBreite = 40 * BildschirmDpi * 10 / 254, LogoHoehe = 20 * BildschirmDpi * 10 / 254;

struct TTextzeile {
  QString Text;
  QFont Schrift;
  QColor Farbe;
};

}  // namespace

void Briefkopf(TBerichtBloecke& bl, const TBerichtAngaben& a, int breite)
{
  QString meldung;  // the dialogs say why a logo is left out; the report goes without it
  const TLogo logo = LadeLogo(Q(a.Logo), meldung);
  // With a logo, the text gives up the logo's width plus a 24-pixel gap.
  const int textBreite = logo.Leer() ? breite : breite - LogoBreite - 24;
  std::vector<TTextzeile> zeilen;
  const auto dazu = [&](const std::string& text, const QFont& f, const QColor& farbe) {
    for (const QString& z : Umbruch(Q(text), f, textBreite)) zeilen.push_back({z, f, farbe});
  };
  dazu(a.Firma, BerichtSchrift(15, true), Tinte);
  dazu(a.Name, BerichtSchrift(Textgroesse), Tinte);
  dazu(a.Adresse, BerichtSchrift(Tabellengroesse), Grau);
  // The phone and email lines are added only when a value is given, so a label never stands alone.
  if (!a.Telefon.empty()) dazu(Sprachtext(wTelefon) + " " + a.Telefon, BerichtSchrift(Tabellengroesse), Grau);
  if (!a.EMail.empty()) dazu(Sprachtext(wEMail) + " " + a.EMail, BerichtSchrift(Tabellengroesse), Grau);
  // Drops every empty wrapped line, so fields left empty take no height.
  zeilen.erase(std::remove_if(zeilen.begin(), zeilen.end(), [](const TTextzeile& z) { return z.Text.isEmpty(); }),
               zeilen.end());
  // With neither a logo nor any text, no block is added at all.
  if (logo.Leer() && zeilen.empty()) return;
  int textHoehe = 0;
  for (const TTextzeile& z : zeilen) textHoehe += QFontMetrics(z.Schrift).height();
  TBlock b;
  b.Hoehe = std::max(logo.Leer() ? 0 : LogoHoehe, textHoehe) + 18;
  b.Malen = [logo, zeilen, breite](QPainter& p, const QRect& r) {
    if (!logo.Leer()) MaleLogo(p, logo, QRectF(r.left(), r.top(), LogoBreite, LogoHoehe));
    int y = r.top();
    for (const TTextzeile& z : zeilen) {
      const int h = QFontMetrics(z.Schrift).height();
      // Each line is right-aligned over the full width while the logo sits at the left; textBreite
      // has already kept the lines narrow enough to pass the logo.
      Schreibe(p, z.Schrift, z.Farbe, QRect(r.left(), y, breite, h), Qt::AlignRight | Qt::AlignTop, z.Text);
      y += h;
    }
  };
  bl.Bloecke.push_back(b);
}

namespace {

// What the report is about and its title: the first line large, the others below it, each
// wrapped to a second line before it is shortened.
TBlock Titelblock(const TMessung& m, int breite)
{
  std::vector<std::string> titel = SplitCommaText(m.Titel);
  // A measurement without a title is headed by its file name.
  if (titel.empty()) titel.push_back(Dateiteil(m.Dateiname).toStdString());
  const QFont klein = BerichtSchrift(11), gross = BerichtSchrift(22, true), unter = BerichtSchrift(15);
  std::vector<TTextzeile> zeilen;
  for (size_t i = 0; i < titel.size(); ++i)
    for (const QString& z : Umbruch(Q(titel[i]), i == 0 ? gross : unter, breite, 2))
      zeilen.push_back({z, i == 0 ? gross : unter, Tinte});
  // The height starts with the small report label and the 4 pixels after it.
  int hoehe = QFontMetrics(klein).height() + 4;
  for (const TTextzeile& z : zeilen) hoehe += QFontMetrics(z.Schrift).height();
  TBlock b;
  b.Hoehe = hoehe + 14;
  b.Malen = [klein, zeilen, breite](QPainter& p, const QRect& r) {
    int y = r.top();
    const int hk = QFontMetrics(klein).height();
    Schreibe(p, klein, Grau, QRect(r.left(), y, breite, hk), Qt::AlignLeft, T(wMessbericht).toUpper());
    y += hk + 4;
    for (const TTextzeile& z : zeilen) {
      const int h = QFontMetrics(z.Schrift).height();
      Schreibe(p, z.Schrift, z.Farbe, QRect(r.left(), y, breite, h), Qt::AlignLeft, z.Text);
      y += h;
    }
    y += 6;
    p.setPen(QPen(Tinte, 2));
    // The rule lies 6 pixels below the last line, inside the 14 pixels added to the block's
    // height.
    p.drawLine(r.left(), y, r.left() + breite - 1, y);
  };
  return b;
}

struct TAngabe {
  QString Name, Wert;
};

// Rows of one or two named values, the names in a column of their own per side, long values
// wrapped; `hinterlegt` sets them on a tinted box.
TBlock Raster(const std::vector<std::vector<TAngabe>>& zeilen, int breite, bool hinterlegt)
{
  const QFont text = BerichtSchrift(Textgroesse), fett = BerichtSchrift(Textgroesse, true);
  const QFontMetrics fm(text), fmFett(fett);
  const int rand = hinterlegt ? 8 : 0, innen = breite - 2 * rand;
  std::array<int, 2> namenBreite{};
  for (const auto& z : zeilen)
    for (size_t s = 0; s < z.size() && s < 2; ++s)
      namenBreite[s] = std::max(namenBreite[s], fm.horizontalAdvance(z[s].Name));
  // Each name column is its widest name plus 14, capped at a quarter of the inner width. Example:
  // innen 600, widest name 90 gives 104; widest name 200 gives 150.
  for (int& b : namenBreite) b = std::min(b + 14, innen / 4);
  const auto wertBreite = [innen, namenBreite](const std::vector<TAngabe>& z, size_t s) {
    return (z.size() > 1 ? innen / 2 : innen) - namenBreite[s] - 8;
  };
  const auto hoehe = [](const QFontMetrics& f, int b, const QString& t) {
    // Measures the wrapped text in an almost unbounded height; max(1, …) keeps the width positive
    // when the columns are narrow.
    return f.boundingRect(QRect(0, 0, std::max(1, b), 100000), Qt::TextWordWrap, t).height();
  };
  std::vector<int> hoehen;
  int summe = 2 * rand;
  for (const auto& z : zeilen) {
    int h = fm.height();
    for (size_t s = 0; s < z.size() && s < 2; ++s)
      h = std::max({h, hoehe(fmFett, wertBreite(z, s), z[s].Wert), hoehe(fm, namenBreite[s] - 8, z[s].Name)});
    hoehen.push_back(h + 5);
    summe += h + 5;
  }
  TBlock b;
  b.Hoehe = summe + 14;
  b.Malen = [=](QPainter& p, const QRect& r) {
    // The tint covers the rows and both margins, but not the 14 pixels below them.
    if (hinterlegt) p.fillRect(QRect(r.left(), r.top(), breite, summe), Streifen);
    int y = r.top() + rand;
    for (size_t i = 0; i < zeilen.size(); ++i) {
      const auto& z = zeilen[i];
      for (size_t s = 0; s < z.size() && s < 2; ++s) {
        const int x = r.left() + rand + int(s) * innen / 2;
        const int f = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        Schreibe(p, text, Grau, QRect(x, y + 2, namenBreite[s] - 8, hoehen[i]), f, z[s].Name);
        Schreibe(p, fett, Tinte, QRect(x + namenBreite[s], y + 2, wertBreite(z, s), hoehen[i]), f, z[s].Wert);
      }
      y += hoehen[i];
    }
  };
  return b;
}

// Named values in rows of two, in their order; empty values are left out.
std::vector<std::vector<TAngabe>> Paarweise(const std::vector<TAngabe>& angaben)
{
  std::vector<std::vector<TAngabe>> zeilen;
  for (const TAngabe& a : angaben) {
    if (a.Wert.trimmed().isEmpty()) continue;
    // Opens a new row when there is none yet or the last one already holds two values.
    if (zeilen.empty() || zeilen.back().size() == 2) zeilen.emplace_back();
    zeilen.back().push_back(a);
  }
  return zeilen;
}

// The facts of the range: file, first and last sample, duration, rows, recording mode, the
// rows the meter flagged and the hours assessed.
TBlock Faktenblock(const TMessung& m, const TBerichtOptionen& o,
                   const std::vector<TKanalBewertung>& bewertungen, int breite)
{
  const TBereich& b = o.Bereich;
  // Both Von and Bis must be valid indices into Zeiten.
  const TDateTime t0 = m.Zeiten[size_t(b.Von)], t1 = m.Zeiten[size_t(b.Bis)];
  // A single sample, or samples milliseconds apart: a duration text has no words for that.
  QString dauer = Q(DauerText(t1 - t0, Sprache, Dezimaltrenner()));
  if (dauer.isEmpty()) dauer = "0 " + T(wSekunden);
  std::vector<std::vector<TAngabe>> zeilen = {
      {{T(wdatei), Dateiteil(m.Dateiname)}},
      {{T(wErsterMesswert), BerichtTagDatumZeit(t0)}, {T(wLetzterMesswert), BerichtTagDatumZeit(t1)}},
      {{T(wMessdauer), dauer}, {T(wZeilenzahl), Ganzzahl(b.Zeilen())}},
      {{T(wAufzeichnung), T(m.Spitzenmodus == 1 ? wspitzenwert : wrmswert)}},
  };
  // When added, the flagged rows share the recording mode's row as its second value.
  if (const int64_t markiert = MarkierteZeilen(m, b.Von, b.Bis); markiert > 0)
    zeilen.back().push_back(
        {T(wMarkierteZeilen), Q(SprachtextMit(wMarkierteZeilenWert, {Ganzzahl(markiert).toStdString()}))});
  if (o.Stunden && !bewertungen.empty()) {
    int64_t n = 0;
    // The figure shown is the largest number of samples within the hours among all assessed
    // channels.
    for (const TKanalBewertung& k : bewertungen) n = std::max(n, k.Bewertet.N);
    zeilen.push_back({{T(wBewerteteStunden),
                       Q(SprachtextMit(wStundenMesswerte, {StundenBereich(*o.Stunden).toStdString(),
                                                           Ganzzahl(n).toStdString()}))}});
  }
  return Raster(zeilen, breite, false);
}

}  // namespace

int64_t MarkierteZeilen(const TMessung& m, int32_t von, int32_t bis)
{
  int64_t n = 0;
  // Clamps von to 0 and stops at the end of Zeiten. The break counts each row once, however many
  // channels flag it.
  for (int64_t i = std::max(von, 0); i <= bis && size_t(i) < m.Zeiten.size(); ++i)
    for (const auto& k : m.Kanaele)
      if (size_t(i) < k->Marken.size() && k->Marken[size_t(i)] != 0) {
        ++n;
        break;
      }
  return n;
}

QString BeraterZeile(const TBerichtAngaben& a)
{
  QStringList teile;
  for (const std::string& s : {a.Name, a.Firma})
    if (!Q(s).trimmed().isEmpty()) teile << Q(s).simplified();
  // Joins name and company with a middle dot, collapsing the whitespace inside each and leaving
  // out blank ones.
  return teile.join(QStringLiteral(" \u00B7 "));
}

void Kopfbloecke(TBerichtBloecke& bl, const TMessung& m, const TBerichtOptionen& o,
                 const std::vector<TKanalBewertung>& bewertungen, int breite)
{
  Briefkopf(bl, o.Angaben, breite);
  bl.Bloecke.push_back(Titelblock(m, breite));
  const TBerichtAngaben& a = o.Angaben;
  const auto kunde = Paarweise({{T(wKunde), Q(a.Kunde)},
                                {T(wMessort), Q(a.Ort)},
                                {T(wDatumMessung), Q(a.Datum)},
                                {T(wZweck), Q(a.Zweck)}});
  // The customer grid appears only when at least one of its four values is not blank.
  if (!kunde.empty()) bl.Bloecke.push_back(Raster(kunde, breite, true));
  Faktenbloecke(bl, m, o, bewertungen, breite);
}

void Faktenbloecke(TBerichtBloecke& bl, const TMessung& m, const TBerichtOptionen& o,
                   const std::vector<TKanalBewertung>& bewertungen, int breite)
{
  bl.Bloecke.push_back(Faktenblock(m, o, bewertungen, breite));
  if (o.Hinweise.empty()) return;
  bl.Bloecke.push_back(Ueberschrift(T(wHinweiseDaten), 1));
  for (const std::string& h : o.Hinweise)
    bl.Bloecke.push_back(Absatz(Q(h), breite, BerichtSchrift(Tabellengroesse)));
}

void Befundbloecke(TBerichtBloecke& bl, const TBerichtOptionen& o, int breite)
{
  const QString befund = Q(o.Angaben.Befund).trimmed();
  if (befund.isEmpty()) return;
  bl.Bloecke.push_back(Ueberschrift(T(wBefund), 2));
  Textzeilen(bl, befund, breite);
  // An empty 18-pixel block leaves space after the finding's text.
  TBlock luecke;
  luecke.Hoehe = 18;
  luecke.Malen = [](QPainter&, const QRect&) {};
  bl.Bloecke.push_back(luecke);
}
