#include <QtTest>

#include <random>

#include "labellage.h"

namespace {

// A label `breite` wide and 22 high over pixel x, kept inside a plot from 0 to 600.
TLabelWunsch Label(int x, int breite = 80)
{
  int l = x - breite / 2, r = x + breite / 2;
  if (l < 0) r -= l, l = 0;
  else if (r > 600) l -= r - 600, r = 600;
  return {x, l, r, 22};
}

TLabelRahmen Rahmen(TRect legende = LeeresRechteck)
{
  TLabelRahmen r;
  r.Links = 0;
  r.Rechts = 600;
  r.Oben = 6;
  r.Legende = legende;
  r.Mindestbreite = 20;
  return r;
}

// Boxes with their "V" overlap.
bool Ueberlappen(const TRect& a, const TRect& b)
{
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom + LabelSpitze &&
         b.Top < a.Bottom + LabelSpitze;
}

}  // namespace

class TestLabellage : public QObject {
  Q_OBJECT
 private slots:
  // Rows as the labels need them: x positions, and per label its row and whether it was
  // narrowed (-1: left out).
  void rows_data()
  {
    QTest::addColumn<QList<int>>("xe");
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<QList<bool>>("gekuerzt");
    QTest::newRow("apart: all in the first row") << QList<int>{50, 200, 400}
                                                  << QList<int>{0, 0, 0}
                                                  << QList<bool>{false, false, false};
    QTest::newRow("touching boxes do not overlap") << QList<int>{100, 180} << QList<int>{0, 0}
                                                   << QList<bool>{false, false};
    QTest::newRow("overlap: next row") << QList<int>{100, 150, 300} << QList<int>{0, 1, 0}
                                       << QList<bool>{false, false, false};
    QTest::newRow("three rows, then narrowed beside the first row's label")
        << QList<int>{100, 130, 160, 170} << QList<int>{0, 1, 2, 0}
        << QList<bool>{false, false, false, true};
    QTest::newRow("sharing a row: both narrowed") << QList<int>{100, 110, 120, 135}
                                                  << QList<int>{0, 1, 2, 0}
                                                  << QList<bool>{true, false, false, true};
    QTest::newRow("at the plot's right edge: the row's last label narrows")
        << QList<int>{542, 545, 548, 598} << QList<int>{0, 1, 2, 0}
        << QList<bool>{true, false, false, true};
    QTest::newRow("at the plot's right edge: the split leaves the label its ellipsis")
        << QList<int>{565, 566, 567, 598} << QList<int>{0, 1, 2, 0}
        << QList<bool>{true, false, false, true};
    QTest::newRow("no room over the sample: left out")
        << QList<int>{100, 101, 102, 103} << QList<int>{0, 1, 2, -1}
        << QList<bool>{false, false, false, false};
  }
  void rows()
  {
    QFETCH(QList<int>, xe);
    QFETCH(QList<int>, zeilen);
    QFETCH(QList<bool>, gekuerzt);
    std::vector<TLabelWunsch> labels;
    for (int x : xe) labels.push_back(Label(x));
    const std::vector<TLabelPlatz> p = PlatziereLabels(labels, Rahmen());
    const int abstand = LabelZeilenabstand(labels);
    QCOMPARE(abstand, 22 + LabelSpitze + LabelAbstand);
    for (int i = 0; i < xe.size(); ++i) {
      QCOMPARE(p[size_t(i)].Zeile, zeilen[i]);
      QCOMPARE(p[size_t(i)].Gekuerzt, gekuerzt[i]);
      if (zeilen[i] < 0) {
        QVERIFY(p[size_t(i)].Box == LeeresRechteck);
        continue;
      }
      const TRect& b = p[size_t(i)].Box;
      QCOMPARE(b.Top, 6 + zeilen[i] * abstand);
      QCOMPARE(b.Bottom - b.Top, 22);
      QVERIFY(b.Left <= xe[i] && xe[i] < b.Right);  // over its sample
      if (!gekuerzt[i]) QCOMPARE(b.Left, labels[size_t(i)].Links);
      if (gekuerzt[i]) QVERIFY(b.Right - b.Left >= 20 && b.Right - b.Left < 80);
    }
  }

  // Narrowed from the left only, a label stays centred over its sample.
  void narrowedStaysCentred()
  {
    const std::vector<TLabelPlatz> p =
        PlatziereLabels({Label(100), Label(130), Label(160), Label(170)}, Rahmen());
    const TRect& b = p[3].Box;
    QCOMPARE(p[3].Zeile, 0);
    QCOMPARE(b.Left, 140);  // where the first row's label ends
    QCOMPARE(b.Right, 200);
    // Sharing a row, the label before narrows to its half of the distance, centred as well.
    const std::vector<TLabelPlatz> q =
        PlatziereLabels({Label(100), Label(110), Label(120), Label(135)}, Rahmen());
    QCOMPARE(q[0].Box.Left + q[0].Box.Right, 2 * 100);
    QCOMPARE(q[0].Box.Right, q[3].Box.Left);
    QCOMPARE(q[3].Box.Left + q[3].Box.Right, 2 * 135);
  }

  // A label in the legend's columns starts its rows below the legend; elsewhere nothing moves.
  void belowTheLegend()
  {
    const TRect legende{520, 4, 596, 40};
    const std::vector<TLabelPlatz> p =
        PlatziereLabels({Label(300), Label(560), Label(580)}, Rahmen(legende));
    QCOMPARE(p[0].Box.Top, 6);
    const int abstand = 22 + LabelSpitze + LabelAbstand;
    QCOMPARE(p[1].Box.Top, 6 + 2 * abstand);  // the first row starting at or below 43
    QCOMPARE(p[2].Box.Top, 6 + 3 * abstand);
    for (const TLabelPlatz& x : p) {
      const TRect& b = x.Box;
      QVERIFY(!(b.Left < legende.Right && legende.Left < b.Right && b.Top < legende.Bottom &&
                legende.Top < b.Bottom));
    }
  }

  // However dense, no two boxes (with their "V") overlap and every box stands over its sample
  // inside the plot; a label is left out only where a box of every row stands over its sample.
  void denseNeverOverlaps()
  {
    std::mt19937 zufall(7);
    for (int runde = 0; runde < 50; ++runde) {
      std::vector<int> xe(size_t(10 + runde * 3));
      std::uniform_int_distribution<int> x(0, 599), breite(20, 160);
      for (int& v : xe) v = x(zufall);
      std::sort(xe.begin(), xe.end());
      std::vector<TLabelWunsch> labels;
      for (int v : xe) labels.push_back(Label(v, breite(zufall)));
      const std::vector<TLabelPlatz> p = PlatziereLabels(labels, Rahmen(TRect{500, 4, 596, 60}));
      for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].Zeile < 0) continue;
        const TRect& b = p[i].Box;
        QVERIFY(b.Left >= 0 && b.Right <= 600);
        QVERIFY(b.Left <= xe[i] && xe[i] < b.Right);
        QVERIFY(b.Right - b.Left >= 20);
        for (size_t j = i + 1; j < p.size(); ++j)
          if (p[j].Zeile >= 0) QVERIFY2(!Ueberlappen(b, p[j].Box), qPrintable(QString("%1 %2").arg(i).arg(j)));
      }
    }
  }
};

QTEST_MAIN(TestLabellage)
#include "tst_labellage.moc"
