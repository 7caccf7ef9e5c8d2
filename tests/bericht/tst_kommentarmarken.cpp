#include <QtTest>

#include <random>

#include "kommentarmarken.h"

namespace {

constexpr int Unten = 200, BoxHoehe = 14;

// 6 pixels per character, the en dash one character.
int Textbreite(const std::string& s) { return 6 * int(QString::fromStdString(s).size()); }

TMarkenLage Lege(const std::vector<int>& spalten, int links, int rechts)
{
  return LegeMarken(spalten, links, rechts, Unten, BoxHoehe, Textbreite);
}

std::vector<int> Gleichmaessig(int n, int links, int rechts)
{
  std::vector<int> s;
  for (int i = 0; i < n; ++i) s.push_back(links + int(int64_t(i) * (rechts - links - 1) / (n - 1)));
  return s;
}

// What every layout keeps to, as a message naming the first breach; empty when kept.
QString Verstoss(const TMarkenLage& lage, const std::vector<int>& spalten, int links, int rechts)
{
  const auto& mk = lage.Marken;
  if (spalten.empty()) return mk.empty() && lage.Hoehe == 0 ? QString() : "markers of nothing";
  int zeilen = 0, naechste = 1;
  for (size_t a = 0; a < mk.size(); ++a) {
    const TKommentarMarke& m = mk[a];
    const QString name = QString::fromStdString(m.Text);
    // Every comment once, in order, under its numbers.
    if (m.Von != naechste || m.Bis < m.Von) return "numbers not in order at " + name;
    naechste = m.Bis + 1;
    if (m.Text != MarkenText(m.Von, m.Bis)) return "text of " + name;
    if (m.X1 != spalten[size_t(m.Von - 1)] || m.X2 != spalten[size_t(m.Bis - 1)] ||
        m.Mitte < m.X1 || m.Mitte > m.X2)
      return "columns of " + name;
    // Over the plot, inside its width, the leader hanging from the box.
    const TRect& b = m.Box;
    if (b.Left < links || b.Right > rechts || b.Right - b.Left != Textbreite(m.Text) + 2 * MarkenRand)
      return "box width of " + name;
    if (m.Mitte < b.Left || m.Mitte >= b.Right) return "leader beside the box of " + name;
    if (m.Zeile < 0 || m.Zeile >= MarkenZeilenMax ||
        b.Top != MarkenZeileOben(Unten, BoxHoehe, m.Zeile) || b.Bottom != b.Top + BoxHoehe)
      return "row of " + name;
    if (b.Top < Unten - lage.Hoehe || b.Bottom + MarkenZeiger > Unten - MarkenStrich)
      return "box outside the strip: " + name;
    zeilen = std::max(zeilen, m.Zeile + 1);
    for (size_t c = a + 1; c < mk.size(); ++c) {
      const TKommentarMarke& n = mk[c];
      const QString paar = name + " / " + QString::fromStdString(n.Text);
      // Boxes of a row apart, leaders clear of the boxes of the rows they pass, bars apart.
      if (n.Zeile == m.Zeile && n.Box.Left - b.Right < MarkenLuecke) return "boxes touch: " + paar;
      for (const auto& [oben, unten] : {std::pair(&m, &n), std::pair(&n, &m)})
        if (unten->Zeile < oben->Zeile && oben->Mitte - unten->Box.Right < MarkenLuecke &&
            unten->Box.Left - oben->Mitte - 1 < MarkenLuecke)
          return "leader through a box: " + paar;
      if (n.X1 - m.X2 < MarkenMindestabstand) return "bars touch: " + paar;
    }
  }
  if (naechste != int(spalten.size()) + 1) return "not every comment";
  if (lage.Zeilen != zeilen) return "row count";
  if (lage.Hoehe != Unten - MarkenZeileOben(Unten, BoxHoehe, zeilen - 1) + 1) return "height";
  return QString();
}

QStringList Texte(const TMarkenLage& lage)
{
  QStringList t;
  for (const TKommentarMarke& m : lage.Marken)
    t << QString::fromStdString(m.Text) + "@" + QString::number(m.Zeile);
  return t;
}

}  // namespace

class TestKommentarmarken : public QObject {
  Q_OBJECT

 private slots:
  void text()
  {
    QCOMPARE(MarkenText(7, 7), std::string("7"));
    QCOMPARE(MarkenText(12, 17), std::string("12\u201317"));
  }

  // Where they have room, comments keep their own numbers: side by side, over each other when
  // close; only ticks that would merge share a box.
  void placement_data()
  {
    QTest::addColumn<std::vector<int>>("spalten");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("none") << std::vector<int>{} << QStringList{};
    QTest::newRow("apart") << std::vector<int>{10, 100, 200, 599}
                           << QStringList{"1@0", "2@0", "3@0", "4@0"};
    QTest::newRow("close: the next row") << std::vector<int>{100, 108}
                                         << QStringList{"1@0", "2@1"};
    QTest::newRow("one sample") << std::vector<int>{300, 300, 300}
                                << QStringList{"1\u20133@0"};
    QTest::newRow("ticks that would merge") << std::vector<int>{50, 52, 200}
                                            << QStringList{"1\u20132@0", "3@0"};
    QTest::newRow("both ends") << std::vector<int>{0, 0, 599, 599}
                               << QStringList{"1\u20132@0", "3\u20134@0"};
  }
  void placement()
  {
    QFETCH(std::vector<int>, spalten);
    QFETCH(QStringList, erwartet);
    const TMarkenLage lage = Lege(spalten, 0, 600);
    const QString v = Verstoss(lage, spalten, 0, 600);
    QVERIFY2(v.isEmpty(), qPrintable(v + ": " + Texte(lage).join(' ')));
    QCOMPARE(Texte(lage), erwartet);
  }

  // A dense burst shares boxes; the comments before and after it keep their own.
  void combinedOnlyWhereDense()
  {
    std::vector<int> s{20};
    for (int i = 0; i < 30; ++i) s.push_back(200 + i * 3);
    s.push_back(400);
    const TMarkenLage lage = Lege(s, 0, 600);
    const QString v = Verstoss(lage, s, 0, 600);
    QVERIFY2(v.isEmpty(), qPrintable(v));
    QCOMPARE(lage.Marken.front().Text, std::string("1"));
    QCOMPARE(lage.Marken.back().Text, std::string("32"));
    QVERIFY2(lage.Marken.size() >= 6 && lage.Marken.size() < 20, qPrintable(Texte(lage).join(' ')));
  }

  // Many comments on a narrow plot: whatever their spread, every one is covered by one marker
  // and nothing overlaps; the dense ones share boxes, but not all in one.
  void crowded_data()
  {
    QTest::addColumn<std::vector<int>>("spalten");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("rechts");
    QTest::addColumn<int>("mindestens");  // markers
    QTest::newRow("150 evenly") << Gleichmaessig(150, 60, 680) << 60 << 680 << 25;
    QTest::newRow("1000 evenly: every tick touches the next")
        << Gleichmaessig(1000, 60, 680) << 60 << 680 << 1;
    QTest::newRow("150 on 40 pixels") << Gleichmaessig(150, 0, 40) << 0 << 40 << 1;
    for (unsigned seed : {1u, 2u, 3u}) {
      std::mt19937 zufall(seed);
      std::vector<int> s(150);
      for (int& x : s) x = 60 + int(zufall() % 620);
      std::sort(s.begin(), s.end());
      QTest::newRow(qPrintable(QString("150 at random %1").arg(seed))) << s << 60 << 680 << 25;
    }
  }
  void crowded()
  {
    QFETCH(std::vector<int>, spalten);
    QFETCH(int, links);
    QFETCH(int, rechts);
    QFETCH(int, mindestens);
    const TMarkenLage lage = Lege(spalten, links, rechts);
    const QString v = Verstoss(lage, spalten, links, rechts);
    QVERIFY2(v.isEmpty(), qPrintable(v + ": " + Texte(lage).join(' ')));
    QVERIFY2(int(lage.Marken.size()) >= mindestens, qPrintable(Texte(lage).join(' ')));
  }
};

QTEST_MAIN(TestKommentarmarken)
#include "tst_kommentarmarken.moc"
