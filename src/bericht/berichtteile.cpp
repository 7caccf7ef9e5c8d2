#include "berichtteile.h"

#include "berichtgraph.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <algorithm>

#include "dauertext.h"
#include "kommentarlabels.h"
#include "delimited.h"
#include "malen.h"
#include "sprache.h"
#include "statistik.h"
#include "zahlformat.h"

namespace {

const QColor Tinte(0x20, 0x20, 0x20);
const QColor Grau(0x60, 0x60, 0x60);
const QColor Linie(0xB0, 0xB0, 0xB0);
const QColor KopfGrund(0xE6, 0xEA, 0xEF);
const QColor Streifen(0xF5, 0xF6, 0xF8);

constexpr int Textgroesse = 12;
constexpr int Tabellengroesse = 11;
constexpr int Zellrand = 4;

QString T(TWord w) { return Q(Sprachtext(w)); }

QString Dateiteil(const std::string& pfad) { return QFileInfo(Q(pfad)).fileName(); }

void Schreibe(QPainter& p, const QFont& f, const QColor& farbe, const QRect& r, int flags,
              const QString& text)
{
  p.setFont(f);
  p.setPen(farbe);
  p.drawText(r, flags, text);
}

// The heading block: what the report is about, the title, and the facts of the range.
TBlock Kopfblock(const TMessung& m, const TBereich& b, int breite)
{
  std::vector<std::string> titel = SplitCommaText(m.Titel);
  if (titel.empty()) titel.push_back(Dateiteil(m.Dateiname).toStdString());
  const TDateTime t0 = m.Zeiten[size_t(b.Von)], t1 = m.Zeiten[size_t(b.Bis)];
  // A single sample, or samples milliseconds apart: a duration text has no words for that.
  QString dauer = Q(DauerText(t1 - t0, Sprache, Dezimaltrenner()));
  if (dauer.isEmpty()) dauer = "0 " + T(wSekunden);
  struct TAngabe {
    QString Name, Wert;
  };
  const std::vector<std::vector<TAngabe>> zeilen = {
      {{T(wdatei), Dateiteil(m.Dateiname)}},
      {{T(wErsterMesswert), DatumZeitText(t0)}, {T(wLetzterMesswert), DatumZeitText(t1)}},
      {{T(wMessdauer), dauer}, {T(wZeilenzahl), QLocale().toString(qlonglong(b.Zeilen()))}},
      {{T(wAufzeichnung), T(m.Spitzenmodus == 1 ? wspitzenwert : wrmswert)}},
  };
  const QFont klein = BerichtSchrift(11), gross = BerichtSchrift(22, true),
              unter = BerichtSchrift(15), text = BerichtSchrift(Textgroesse),
              fett = BerichtSchrift(Textgroesse, true);
  const int zh = QFontMetrics(text).height() + 5;
  int namenBreite = 0;
  for (const auto& z : zeilen)
    for (const TAngabe& a : z) namenBreite = std::max(namenBreite, QFontMetrics(text).horizontalAdvance(a.Name));
  namenBreite += 14;
  const int titelHoehe = QFontMetrics(gross).height() +
                         int(titel.size() - 1) * QFontMetrics(unter).height();

  TBlock blk;
  blk.Hoehe = QFontMetrics(klein).height() + 4 + titelHoehe + 14 + int(zeilen.size()) * zh + 18;
  blk.Malen = [=](QPainter& p, const QRect& r) {
    int y = r.top();
    const int hk = QFontMetrics(klein).height();
    Schreibe(p, klein, Grau, QRect(r.left(), y, breite, hk), Qt::AlignLeft, T(wMessbericht).toUpper());
    y += hk + 4;
    for (size_t i = 0; i < titel.size(); ++i) {
      const QFont& f = i == 0 ? gross : unter;
      const int h = QFontMetrics(f).height();
      Schreibe(p, f, Tinte, QRect(r.left(), y, breite, h), Qt::AlignLeft, Q(titel[i]));
      y += h;
    }
    y += 6;
    p.setPen(QPen(Tinte, 2));
    p.drawLine(r.left(), y, r.left() + breite - 1, y);
    y += 8;
    for (const auto& z : zeilen) {
      for (size_t s = 0; s < z.size(); ++s) {
        const int x = r.left() + int(s) * breite / 2;
        Schreibe(p, text, Grau, QRect(x, y, namenBreite, zh), Qt::AlignLeft | Qt::AlignVCenter, z[s].Name);
        Schreibe(p, fett, Tinte, QRect(x + namenBreite, y, breite / 2 - namenBreite, zh),
                 Qt::AlignLeft | Qt::AlignVCenter, z[s].Wert);
      }
      y += zh;
    }
  };
  return blk;
}

// One row of statistics blocks: per channel its name over the statistics row of the tree.
TBlock Statistikzeile(TMessung& m, std::vector<int32_t> kanaele, int spaltenBreite, int abstand)
{
  const QFont fett = BerichtSchrift(13, true);
  const int nh = QFontMetrics(fett).height() + 4;
  constexpr int StatHoehe = 236;
  TBlock b;
  b.Hoehe = nh + StatHoehe + 16;
  b.Malen = [&m, kanaele, spaltenBreite, abstand, fett, nh](QPainter& p, const QRect& r) {
    for (size_t s = 0; s < kanaele.size(); ++s) {
      const TKanal& k = *m.Kanal(kanaele[s]);
      const int x = r.left() + int(s) * (spaltenBreite + abstand);
      Schreibe(p, fett, Tinte, QRect(x, r.top(), spaltenBreite, nh), Qt::AlignLeft | Qt::AlignTop,
               Q(k.GetName()) + "  [" + Q(k.GetEinheit()) + "]");
      p.save();
      PaintStats(m, kanaele[s], p, QRect(x, r.top() + nh, spaltenBreite, StatHoehe));
      p.restore();
    }
  };
  return b;
}

struct TSpalte {
  QString Kopf;
  int Breite = 0;
  Qt::Alignment Ausrichtung = Qt::AlignLeft;
};

// A paragraph of running text, wrapped to the width.
TBlock Absatz(const QString& text, int breite)
{
  const QFont f = BerichtSchrift(Textgroesse);
  TBlock b;
  b.Hoehe =
      QFontMetrics(f).boundingRect(QRect(0, 0, breite, 100000), Qt::TextWordWrap, text).height() +
      10;
  b.Malen = [f, text](QPainter& p, const QRect& r) {
    Schreibe(p, f, Tinte, r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  };
  return b;
}

// A table: a heading, its column heads and one block per row; a page it continues on repeats
// the heading (continued) and the column heads. `vorspann`, when given, stands between the
// heading and the table.
void Tabelle(TBerichtBloecke& bl, const QString& titel, const std::vector<TSpalte>& spalten,
             const std::vector<QStringList>& zeilen, const TBlock* vorspann = nullptr)
{
  const QFont f = BerichtSchrift(Tabellengroesse), fk = BerichtSchrift(Tabellengroesse, true);
  const QFontMetrics fm(f);
  // Column heads wrap where a channel's name is wider than its values.
  int kh = 0;
  for (const TSpalte& s : spalten)
    kh = std::max(kh, QFontMetrics(fk).boundingRect(QRect(0, 0, s.Breite - 2 * Zellrand, 100000),
                                                    Qt::TextWordWrap, s.Kopf).height());
  kh += 2 * Zellrand;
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

  const TBlock ueber = Ueberschrift(titel, vorspann ? 3 : 2);
  const TBlock fortsetzung = Ueberschrift(titel + " " + T(wFortsetzung), 0);
  TBlock wiederholt;
  wiederholt.Hoehe = fortsetzung.Hoehe + kh;
  wiederholt.Malen = [fortsetzung, kopfzeile](QPainter& p, const QRect& r) {
    fortsetzung.Malen(p, r);
    kopfzeile(p, r.left(), r.top() + fortsetzung.Hoehe);
  };
  const int kopfIndex = int(bl.Koepfe.size());
  bl.Koepfe.push_back(wiederholt);
  bl.Bloecke.push_back(ueber);
  if (vorspann) bl.Bloecke.push_back(*vorspann);
  bl.Bloecke.push_back(kopf);

  for (size_t z = 0; z < zeilen.size(); ++z) {
    const QStringList zellen = zeilen[z];
    int h = fm.height();
    for (size_t s = 0; s < spalten.size() && int(s) < zellen.size(); ++s)
      h = std::max(h, fm.boundingRect(QRect(0, 0, spalten[s].Breite - 2 * Zellrand, 100000),
                                      Qt::TextWordWrap, zellen[int(s)])
                          .height());
    TBlock zeile;
    zeile.Hoehe = h + 2 * Zellrand;
    zeile.Kopf = kopfIndex;
    const bool gestreift = z % 2 == 1;
    zeile.Malen = [spalten, zellen, f, gestreift, h](QPainter& p, const QRect& r) {
      int breite = 0;
      for (const TSpalte& s : spalten) breite += s.Breite;
      if (gestreift) p.fillRect(QRect(r.left(), r.top(), breite, h + 2 * Zellrand), Streifen);
      int x = r.left();
      for (size_t s = 0; s < spalten.size() && int(s) < zellen.size(); ++s) {
        const QRect zelle(x + Zellrand, r.top() + Zellrand, spalten[s].Breite - 2 * Zellrand, h);
        Schreibe(p, f, Tinte, zelle, int(spalten[s].Ausrichtung) | Qt::AlignTop | Qt::TextWordWrap,
                 zellen[int(s)]);
        x += spalten[s].Breite;
      }
      p.setPen(QPen(Linie, 1));
      p.drawLine(r.left(), r.top() + h + 2 * Zellrand - 1, r.left() + breite - 1,
                 r.top() + h + 2 * Zellrand - 1);
    };
    bl.Bloecke.push_back(zeile);
  }
  TBlock luecke;
  luecke.Hoehe = 18;
  luecke.Malen = [](QPainter&, const QRect&) {};
  bl.Bloecke.push_back(luecke);
}

void Kommentartabelle(TBerichtBloecke& bl, const TMessung& m, const TBereich& b,
                      const std::vector<int32_t>& kanaele, int breite, bool nummern)
{
  std::vector<const TDispKommentar*> kom;
  for (size_t i : KommentareImBereich(m, b)) kom.push_back(&m.Kommentare[i]);
  if (kom.empty()) return;

  const QFontMetrics fm(BerichtSchrift(Tabellengroesse)), fk(BerichtSchrift(Tabellengroesse, true));
  std::vector<TSpalte> spalten;
  spalten.push_back({T(wZeit), 0, Qt::AlignLeft});
  spalten.push_back({T(wKommentar), 0, Qt::AlignLeft});
  int zeitBreite = fk.horizontalAdvance(spalten[0].Kopf);
  for (const auto* k : kom)
    zeitBreite = std::max(zeitBreite, fm.horizontalAdvance(DatumZeitText(m.Zeiten[size_t(k->Position)])));
  spalten[0].Breite = zeitBreite + 2 * Zellrand + 6;
  // With numbered labels in the graph the first column gives the number.
  const int nrBreite = nummern ? fm.horizontalAdvance(QString::number(kom.size())) + 2 * Zellrand + 8 : 0;
  if (nummern) spalten.insert(spalten.begin(), {QStringLiteral("#"), nrBreite, Qt::AlignRight});
  const size_t erste = nummern ? 3 : 2;  // the first value column
  int werte = 0;
  for (int32_t i : kanaele) {
    const TKanal& k = *m.Kanal(i);
    TSpalte s{Q(k.GetName()) + " [" + Q(k.GetEinheit()) + "]", 0, Qt::AlignRight};
    s.Breite = std::max(fk.horizontalAdvance(s.Kopf), fm.horizontalAdvance(QStringLiteral("0000.00"))) +
               2 * Zellrand + 6;
    werte += s.Breite;
    spalten.push_back(s);
  }
  // The comment keeps at least 30 % of the width; many channels share the rest.
  const int frei = breite - nrBreite - spalten[erste - 2].Breite;
  const int wertePlatz = std::min(werte, frei - breite * 30 / 100);
  for (size_t s = erste; s < spalten.size(); ++s)
    if (werte > wertePlatz) spalten[s].Breite = spalten[s].Breite * wertePlatz / werte;
  int summe = 0;
  for (size_t s = 0; s < spalten.size(); ++s)
    if (s != erste - 1) summe += spalten[s].Breite;
  spalten[erste - 1].Breite = breite - summe;

  std::vector<QStringList> zeilen;
  for (const auto* k : kom) {
    QStringList z{DatumZeitText(m.Zeiten[size_t(k->Position)]), Q(KommentarGanz(k->Text))};
    if (nummern) z.prepend(QString::number(zeilen.size() + 1));
    for (int32_t i : kanaele) {
      const TKanal& kanal = *m.Kanal(i);
      z << (k->Position < kanal.Anzahl() ? FormatValue(kanal.Werte[size_t(k->Position)]) : QString());
    }
    zeilen.push_back(z);
  }
  Tabelle(bl, T(wKommentare), spalten, zeilen);
}

// In place of graph and statistics for a single sample: what it lacks, in words, and its values.
void Einzelwerttabelle(TBerichtBloecke& bl, const TMessung& m, int32_t zeile,
                       const std::vector<int32_t>& kanaele, int breite)
{
  const TBlock text = Absatz(
      Q(SprachtextMit(wEinMesswertText, {DatumZeitText(m.Zeiten[size_t(zeile)]).toStdString()})),
      breite);
  const int wertBreite = breite / 3;
  std::vector<QStringList> zeilen;
  for (int32_t i : kanaele) {
    const TKanal& k = *m.Kanal(i);
    zeilen.push_back({Q(k.GetName()) + " [" + Q(k.GetEinheit()) + "]",
                      zeile < k.Anzahl() ? FormatValue(k.Werte[size_t(zeile)]) : QString()});
  }
  Tabelle(
      bl, T(wEinMesswert),
      {{T(wKanal), breite - wertBreite, Qt::AlignLeft}, {T(wMesswert), wertBreite, Qt::AlignRight}},
      zeilen, &text);
}

void Audiotabelle(TBerichtBloecke& bl, const TMessung& m, const TBereich& b, int breite)
{
  const TDateTime t0 = m.Zeiten[size_t(b.Von)], t1 = m.Zeiten[size_t(b.Bis)];
  std::vector<QStringList> zeilen;
  for (const auto& w : m.Audiodateien)
    if (w->Endzeit >= t0 && w->Startzeit <= t1)
      zeilen.push_back({Dateiteil(w->Dateiname), DatumZeitText(w->Startzeit),
                        Q(DauerText(w->Endzeit - w->Startzeit, Sprache, Dezimaltrenner()))});
  if (zeilen.empty()) return;
  const int drittel = breite / 3;
  Tabelle(bl, T(wTonaufnahmen),
          {{T(wdatei), drittel, Qt::AlignLeft},
           {T(wBeginn), drittel, Qt::AlignLeft},
           {T(wLaenge), breite - 2 * drittel, Qt::AlignLeft}},
          zeilen);
}

}  // namespace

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

QFont BerichtSchrift(int pixel, bool fett)
{
  QFont f = GraphSchrift(pixel);
  f.setBold(fett);
  return f;
}

TBerichtBloecke BerichtBloecke(TMessung& m, const TBerichtOptionen& o, int breite)
{
  TBerichtBloecke bl;
  const TBereich& b = o.Bereich;
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  bl.Bloecke.push_back(Kopfblock(m, b, breite));
  if (b.Von == b.Bis) {
    Einzelwerttabelle(bl, m, b.Von, kanaele, breite);
    Kommentartabelle(bl, m, b, kanaele, breite, false);
    Audiotabelle(bl, m, b, breite);
    return bl;
  }
  const bool nummern = VerlaufBloecke(bl, m, o, breite);

  constexpr int Abstand = 20;
  const int spalte = (breite - Abstand) / 2;
  for (size_t i = 0; i < kanaele.size(); i += 2) {
    if (i == 0) bl.Bloecke.push_back(Ueberschrift(T(wStatistik), 1));
    std::vector<int32_t> paar(kanaele.begin() + long(i),
                              kanaele.begin() + long(std::min(i + 2, kanaele.size())));
    bl.Bloecke.push_back(Statistikzeile(m, paar, spalte, Abstand));
  }
  Kommentartabelle(bl, m, b, kanaele, breite, nummern);
  Audiotabelle(bl, m, b, breite);
  return bl;
}
