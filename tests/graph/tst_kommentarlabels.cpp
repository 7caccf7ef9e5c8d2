#include <QtTest>

#include "kommentar.h"
#include "kommentarlabels.h"
#include "messhilfe.h"

namespace {

constexpr int Punkte = 150;

// Six hours, a sample every 2 s, with the comments "Measuring point 1" ... "Measuring point 150"
// at even distances and a few long ones between them, as a survey of a building leaves them.
void Messpunkte(TMessung& m, int kanaele)
{
  const int n = 6 * 1800 + 1;
  std::vector<float> werte(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) werte[size_t(s)] = float(20 + 10 * std::sin(s / 300.0));
  Fuelle(m, kanaele, werte);
  for (int s = 0; s < n; ++s) m.Zeiten[size_t(s)] = m.Zeiten[0] + 2.0 * s / 86400;
  for (int k = 1; k <= Punkte; ++k)
    m.AddKommentar(KommentarKodieren("Measuring point " + std::to_string(k)),
                   (2 * k - 1) * n / 300);
  m.AddKommentar(KommentarKodieren("Window opened in the bedroom, radio alarm clock unplugged"),
                 1000);
  m.AddKommentar(KommentarKodieren("Washing machine in the bathroom next door"), 5000);
  m.AddKommentar("CHeating pump,switched on by its timer", 9000);
}

// The number of a "Measuring point" comment; 0 for the others.
int Nummer(const TDispKommentar& k)
{
  const QString t = Q(KommentarText(k.Text));
  return t.startsWith("Measuring point ") ? t.mid(16).toInt() : 0;
}

bool Schneiden(const TRect& a, const QRect& b)
{
  return a.Left < b.left() + b.width() && b.left() < a.Right && a.Top < b.top() + b.height() &&
         b.top() < a.Bottom;
}

// What a label covers: its box, and in a row its "V" under the box.
std::vector<TRect> Flaechen(const TKommentarLabel& l, const QRect& plot)
{
  const TRect& b = l.Platz.Box;
  if (l.Platz.Zeile < 0) return {b};
  const int x = std::clamp(l.X, plot.left(), plot.right());
  return {b, TRect{x - 4, b.Bottom, x + 5, b.Bottom + LabelSpitze}};
}

}  // namespace

class TestKommentarlabels : public QObject {
  Q_OBJECT
 private slots:
  // Shortened in the middle, the end stays; as much as fits is kept.
  void shortenedInTheMiddle_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("platzWie");  // the room: as wide as this text
    QTest::addColumn<QString>("ende");      // the shortened text ends so
    QTest::newRow("fits: unchanged") << "Measuring point 12"
                                     << "Measuring point 12"
                                     << "Measuring point 12";
    QTest::newRow("the number stays") << "Measuring point 12"
                                      << "Measu…t 12"
                                      << "t 12";
    QTest::newRow("three digits in the narrowest label") << "Measuring point 112"
                                                         << "000…000"
                                                         << "112";
    QTest::newRow("several words") << "Window opened in the bedroom"
                                   << "Window…bedroom"
                                   << "bedroom";
    QTest::newRow("umlauts") << "Überprüfung der Äpfel"
                             << "Über…Äpfel"
                             << "Äpfel";
    QTest::newRow("outside the basic plane") << "Punkt \U0001F600 12"
                                             << "Pu…12"
                                             << "12";
    QTest::newRow("no room: the ellipsis alone") << "Measuring point 12"
                                                 << "…"
                                                 << "…";
  }
  void shortenedInTheMiddle()
  {
    QFETCH(QString, text);
    QFETCH(QString, platzWie);
    QFETCH(QString, ende);
    const QFontMetrics fm(GraphSchrift());
    const int platz = fm.horizontalAdvance(platzWie);
    const QString k = InDerMitteGekuerzt(fm, text, platz);
    QVERIFY2(k.endsWith(ende), qPrintable(k));
    QVERIFY(fm.horizontalAdvance(k) <= platz);
    if (k == text) return;
    const int e = int(k.indexOf(QStringLiteral("…")));
    QVERIFY(e >= 0);
    const QString kopf = k.left(e), schwanz = k.mid(e + 1);
    QVERIFY(text.startsWith(kopf) && text.endsWith(schwanz));
    QVERIFY(kopf.size() + schwanz.size() < text.size());
    QVERIFY(schwanz.size() >= kopf.size());  // never less of the end than of the start
    for (int i = 0; i < k.size(); ++i) {     // no half of a surrogate pair
      QVERIFY(!k.at(i).isHighSurrogate() || (i + 1 < k.size() && k.at(i + 1).isLowSurrogate()));
      QVERIFY(!k.at(i).isLowSurrogate() || (i > 0 && k.at(i - 1).isHighSurrogate()));
    }
    // Nothing more fits: not the character before the end, nor (where the end is the longer
    // part) the next one of the start.
    const QString mehrKopf = text.left(kopf.size() + 1) + "…" + schwanz;
    const QString mehrEnde = kopf + "…" + text.right(schwanz.size() + 1);
    QVERIFY(fm.horizontalAdvance(mehrEnde) > platz ||
            text.at(text.size() - schwanz.size() - 1).isLowSurrogate());
    QVERIFY(fm.horizontalAdvance(mehrKopf) > platz || schwanz.size() <= kopf.size() ||
            text.at(kopf.size()).isHighSurrogate());
  }

  // A 150-comment log at full view and zoomed in, beside a small and a tall legend: no label
  // covers another, the legend or a value label; three rows at most; a shortened label keeps
  // its number; a comment without room for its text keeps its marker and its tooltip box.
  void surveyLog_data()
  {
    QTest::addColumn<int>("kanaele");  // shown channels
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<int>("mitText");  // at least this many percent of the labels show text
    QTest::newRow("full view, one channel") << 1 << 0 << 10800 << QSize(1400, 800) << 35;
    QTest::newRow("full view, five channels") << 5 << 0 << 10800 << QSize(1400, 800) << 35;
    QTest::newRow("full view, small window") << 5 << 0 << 10800 << QSize(700, 400) << 15;
    QTest::newRow("full view, no channel shown: no legend")
        << 0 << 0 << 10800 << QSize(1400, 800) << 35;
    QTest::newRow("2.3 hours, one channel") << 1 << 2000 << 6140 << QSize(1400, 800) << 90;
    QTest::newRow("2.3 hours, five channels") << 5 << 2000 << 6140 << QSize(1400, 800) << 90;
    QTest::newRow("40 minutes, five channels") << 5 << 5000 << 6200 << QSize(1400, 800) << 100;
  }
  void surveyLog()
  {
    QFETCH(int, kanaele);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(QSize, groesse);
    QFETCH(int, mitText);
    TMessung m(1);
    Messpunkte(m, std::max(kanaele, 1));
    if (kanaele == 0) m.Angezeigt[0] = false;
    m.ViewFrom = von;
    m.ViewTo = bis;
    const QImage bild = Male(m, groesse.width(), groesse.height());
    const QRect rect(QPoint(0, 0), groesse);
    const std::vector<TKommentarLabel> labels = KommentarLabels(m, rect, TGraphOptionen{});

    const QRect plot = PlotRechteck(m, rect, TGraphOptionen{});
    TTexte texte(GraphSchrift());
    const std::vector<TWertLabel> werte = WertLabels(texte, plot, YSkalaOben(m, -1), 0);
    const QRect legende = LegendenBox(m, plot.top(), plot.left() + plot.width());
    std::vector<QRect> hindernisse;
    if (kanaele > 0) hindernisse.push_back(legende);
    QCOMPARE(legende.isEmpty(), kanaele == 0);
    for (const TWertLabel& w : werte) hindernisse.push_back(w.Box);

    // Rows as far apart as the highest label with its "V" needs.
    const QFontMetrics fm(GraphSchrift());
    size_t imBereich = 0, geschrieben = 0;
    int hoechste = 0;
    for (const TDispKommentar& k : m.Kommentare) {
      if (k.Position < von || k.Position > bis) continue;
      ++imBereich;
      hoechste = std::max(hoechste, int(KommentarZeilen(k.Text).size()) * fm.height() + 8);
    }
    QCOMPARE(labels.size(), imBereich);
    QSet<QString> gesehen;
    for (size_t i = 0; i < labels.size(); ++i) {
      const TKommentarLabel& l = labels[i];
      const TDispKommentar& kom = m.Kommentare[l.Kommentar];
      // The tooltip's box: the label's or its marker's.
      QVERIFY(kom.Box.Right > kom.Box.Left);
      QCOMPARE(kom.Box, l.Platz.Box);
      for (const TRect& f : Flaechen(l, plot))
        for (const QRect& h : hindernisse)
          QVERIFY2(!Schneiden(f, h), qPrintable(QString::number(i)));
      // Markers of comments a few pixels apart may run into each other; nothing else does.
      for (size_t j = 0; j < i; ++j)
        if (l.Platz.Zeile >= 0 || labels[j].Platz.Zeile >= 0)
          for (const TRect& f : Flaechen(l, plot))
            for (const TRect& g : Flaechen(labels[j], plot))
              QVERIFY(
                  !(f.Left < g.Right && g.Left < f.Right && f.Top < g.Bottom && g.Top < f.Bottom));
      if (l.Platz.Zeile < 0) {
        // Only the marker, in the strip at the plot's top.
        QCOMPARE(l.Platz.Box.Top, plot.top());
        QCOMPARE(l.Platz.Box.Bottom, plot.top() + LabelMarkeHoehe);
        QVERIFY(l.Zeilen.empty());
        continue;
      }
      ++geschrieben;
      QVERIFY(l.Platz.Zeile < LabelZeilen);
      const TRect& b = l.Platz.Box;
      QCOMPARE(b.Top, plot.top() + LabelMarkenStreifen +
                          l.Platz.Zeile * (hoechste + LabelSpitze + LabelAbstand));
      QVERIFY(b.Right - b.Left >= fm.horizontalAdvance("000…000") + 8 || !l.Platz.Gekuerzt);
      const std::vector<std::string> ganz = KommentarZeilen(kom.Text);
      QCOMPARE(l.Zeilen.size(), ganz.size());
      for (size_t z = 0; z < ganz.size(); ++z) {
        QVERIFY(fm.horizontalAdvance(l.Zeilen[z]) <= b.Right - b.Left - 8 || !l.Platz.Gekuerzt);
        const QString g = Q(ganz[z]);
        if (l.Zeilen[z] == g) continue;
        QVERIFY(l.Platz.Gekuerzt);
        QVERIFY(g.endsWith(l.Zeilen[z].mid(l.Zeilen[z].indexOf(QStringLiteral("…")) + 1)));
      }
      // The part that tells the survey's points apart is there.
      if (const int n = Nummer(kom)) {
        QVERIFY2(l.Zeilen[0].endsWith(QString::number(n)), qPrintable(l.Zeilen[0]));
        QVERIFY(!gesehen.contains(l.Zeilen[0]));
        gesehen.insert(l.Zeilen[0]);
      }
    }
    // Not a row of markers: most labels carry their text, at full view many.
    QVERIFY2(geschrieben * 100 >= size_t(mitText) * labels.size(),
             qPrintable(QString("%1 of %2").arg(geschrieben).arg(labels.size())));

    // Painted, the value labels and the legend are as without any comment.
    m.Kommentare.clear();
    const QImage ohne = Male(m, groesse.width(), groesse.height());
    for (const QRect& h : hindernisse) QCOMPARE(bild.copy(h), ohne.copy(h));
  }
};

QTEST_MAIN(TestKommentarlabels)
#include "tst_kommentarlabels.moc"
