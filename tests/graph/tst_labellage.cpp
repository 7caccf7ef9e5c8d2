#include <QtTest>

#include <random>

#include "labellage.h"

Q_DECLARE_METATYPE(TRect)

namespace {

// A label `breite` wide and 22 high over pixel x, kept inside a plot from 0 to 600.
TLabelWunsch Label(int x, int breite = 80)
{
  int l = x - breite / 2, r = x + breite / 2;
  if (l < 0) r -= l, l = 0;
  else if (r > 600) l -= r - 600, r = 600;
  return {x, l, r, 22};
}

// A plot from 0 to 600 whose first row of labels starts at 6.
TLabelRahmen Rahmen(std::vector<TRect> hindernisse = {})
{
  TLabelRahmen r;
  r.Links = 0;
  r.Rechts = 600;
  r.Oben = 0;
  r.Hindernisse = std::move(hindernisse);
  r.Mindestbreite = 20;
  return r;
}

// Boxes with their "V" overlap.
bool Ueberlappen(const TRect& a, const TRect& b)
{
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom + LabelSpitze &&
         b.Top < a.Bottom + LabelSpitze;
}

bool Schneiden(const TRect& a, const TRect& b)
{
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// What a placed label covers: its box, and for a label in a row its "V" at the sample.
std::vector<TRect> Flaechen(const TLabelPlatz& p, int x)
{
  if (p.Zeile < 0) return {p.Box};
  return {p.Box, TRect{std::max(0, x - 4), p.Box.Bottom, std::min(600, x + 5),
                       p.Box.Bottom + LabelSpitze}};
}

// The marker over sample x, at the plot's top.
TRect Markenbox(int x) { return TRect{std::max(0, x - 3), 0, std::min(600, x + 4), 4}; }

QList<TRect> Boxen(std::initializer_list<TRect> l) { return QList<TRect>(l); }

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
    QTest::addColumn<int>("letzteBreite");  // the last label's width; the others are 80 wide
    QTest::newRow("apart: all in the first row") << QList<int>{50, 200, 400}
                                                  << QList<int>{0, 0, 0}
                                                  << QList<bool>{false, false, false} << 80;
    QTest::newRow("touching boxes do not overlap") << QList<int>{100, 180} << QList<int>{0, 0}
                                                   << QList<bool>{false, false} << 80;
    QTest::newRow("overlap: next row") << QList<int>{100, 150, 300} << QList<int>{0, 1, 0}
                                       << QList<bool>{false, false, false} << 80;
    QTest::newRow("three rows, then narrowed beside the first row's label")
        << QList<int>{100, 130, 160, 170} << QList<int>{0, 1, 2, 0}
        << QList<bool>{false, false, false, true} << 80;
    QTest::newRow("sharing a row: both narrowed") << QList<int>{100, 110, 120, 135}
                                                  << QList<int>{0, 1, 2, 0}
                                                  << QList<bool>{true, false, false, true} << 80;
    QTest::newRow("at the plot's right edge: the row's last label narrows")
        << QList<int>{542, 545, 548, 598} << QList<int>{0, 1, 2, 0}
        << QList<bool>{true, false, false, true} << 80;
    QTest::newRow("at the plot's right edge: the split leaves the label its few characters")
        << QList<int>{565, 566, 567, 598} << QList<int>{0, 1, 2, 0}
        << QList<bool>{true, false, false, true} << 80;
    QTest::newRow("no room over the sample: only the marker")
        << QList<int>{100, 101, 102, 103} << QList<int>{0, 1, 2, -1}
        << QList<bool>{false, false, false, false} << 80;
    QTest::newRow("a label shorter than a few characters shares a row whole")
        << QList<int>{100, 110, 120, 125} << QList<int>{0, 1, 2, 0}
        << QList<bool>{true, false, false, false} << 18;
  }
  void rows()
  {
    QFETCH(QList<int>, xe);
    QFETCH(QList<int>, zeilen);
    QFETCH(QList<bool>, gekuerzt);
    QFETCH(int, letzteBreite);
    std::vector<TLabelWunsch> labels;
    for (int x : xe) labels.push_back(Label(x));
    labels.back() = Label(xe.back(), letzteBreite);
    const std::vector<TLabelPlatz> p = PlatziereLabels(labels, Rahmen());
    const int abstand = LabelZeilenabstand(labels);
    QCOMPARE(abstand, 22 + LabelSpitze + LabelAbstand);
    for (int i = 0; i < xe.size(); ++i) {
      QCOMPARE(p[size_t(i)].Zeile, zeilen[i]);
      QCOMPARE(p[size_t(i)].Gekuerzt, gekuerzt[i]);
      if (zeilen[i] < 0) {
        QVERIFY(p[size_t(i)].Box == Markenbox(xe[i]));
        continue;
      }
      const TRect& b = p[size_t(i)].Box;
      QCOMPARE(b.Top, 6 + zeilen[i] * abstand);
      QCOMPARE(b.Bottom - b.Top, 22);
      QVERIFY(b.Left <= xe[i] && xe[i] < b.Right);  // over its sample
      if (!gekuerzt[i]) QCOMPARE(b.Left, labels[size_t(i)].Links);
      if (gekuerzt[i]) QVERIFY(b.Right - b.Left >= 20 && b.Right - b.Left < 80);
      const int breite = labels[size_t(i)].Rechts - labels[size_t(i)].Links;
      if (!gekuerzt[i]) QCOMPARE(b.Right - b.Left, breite);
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

  // Where half the distance leaves less than a few characters, both labels keep their few
  // characters off their centres, each box still over the whole "V" at its sample.
  void narrowestOffCentre()
  {
    TLabelRahmen r = Rahmen();
    r.Mindestbreite = 40;
    const std::vector<TLabelPlatz> p =
        PlatziereLabels({Label(30), Label(32), Label(34), Label(60)}, r);
    QCOMPARE(p[3].Zeile, 0);
    QCOMPARE(p[0].Box.Left, 5);
    QCOMPARE(p[0].Box.Right, 45);
    QCOMPARE(p[3].Box.Left, 45);
    QCOMPARE(p[3].Box.Right, 85);
    QVERIFY(p[0].Gekuerzt && p[3].Gekuerzt);
    // Closer than a "V" is wide, they cannot share a row.
    const std::vector<TLabelPlatz> q =
        PlatziereLabels({Label(30), Label(32), Label(34), Label(38)}, r);
    QCOMPARE(q[3].Zeile, -1);
  }

  // Obstacles (the legend, the value labels): a label beside one moves aside or narrows; one
  // over its sample takes a row clear of it, among the three rows, or else only its marker.
  // Per label: its row and its box's left and right edge (-1: only the marker).
  void obstacles_data()
  {
    QTest::addColumn<QList<TRect>>("hindernisse");
    QTest::addColumn<QList<int>>("xe");
    QTest::addColumn<int>("breite");
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<QList<int>>("links");
    QTest::addColumn<QList<int>>("rechts");
    const TRect legende{520, 4, 596, 40};
    QTest::newRow("legend: its columns take the third row, shared, no row below")
        << Boxen({legende}) << QList<int>{300, 560, 580} << 80 << QList<int>{0, 2, 2}
        << QList<int>{260, 550, 570} << QList<int>{340, 570, 590};
    QTest::newRow("a legend over all three rows leaves its columns markers")
        << Boxen({TRect{520, 4, 596, 120}}) << QList<int>{560, 580} << 80 << QList<int>{-1, -1}
        << QList<int>{557, 577} << QList<int>{564, 584};
    QTest::newRow("beside the legend: moved aside, whole")
        << Boxen({legende}) << QList<int>{500} << 80 << QList<int>{0} << QList<int>{438}
        << QList<int>{518};
    QTest::newRow("a value label in the first row: moved right of it")
        << Boxen({TRect{0, 10, 35, 24}}) << QList<int>{45} << 80 << QList<int>{0} << QList<int>{37}
        << QList<int>{117};
    QTest::newRow("its V would touch the value label: the next row")
        << Boxen({TRect{0, 10, 35, 24}}) << QList<int>{40} << 80 << QList<int>{1} << QList<int>{0}
        << QList<int>{80};
    QTest::newRow("a sample under value labels in every row: the marker")
        << Boxen({TRect{0, 4, 35, 200}}) << QList<int>{10} << 80 << QList<int>{-1} << QList<int>{7}
        << QList<int>{14};
    QTest::newRow("a marker that would cover a value label: none")
        << Boxen({TRect{0, 2, 35, 200}}) << QList<int>{10} << 80 << QList<int>{-1} << QList<int>{-1}
        << QList<int>{-1};
    QTest::newRow("a gap narrower than the label: narrowed into it")
        << Boxen({TRect{0, 0, 200, 100}, TRect{300, 0, 600, 100}}) << QList<int>{250} << 200
        << QList<int>{0} << QList<int>{202} << QList<int>{298};
  }
  void obstacles()
  {
    QFETCH(QList<TRect>, hindernisse);
    QFETCH(QList<int>, xe);
    QFETCH(int, breite);
    QFETCH(QList<int>, zeilen);
    QFETCH(QList<int>, links);
    QFETCH(QList<int>, rechts);
    std::vector<TLabelWunsch> labels;
    for (int x : xe) labels.push_back(Label(x, breite));
    const std::vector<TLabelPlatz> p =
        PlatziereLabels(labels, Rahmen({hindernisse.begin(), hindernisse.end()}));
    const int abstand = LabelZeilenabstand(labels);
    for (int i = 0; i < xe.size(); ++i) {
      const TLabelPlatz& x = p[size_t(i)];
      QCOMPARE(x.Zeile, zeilen[i]);
      QCOMPARE(x.Box.Left, links[i]);
      QCOMPARE(x.Box.Right, rechts[i]);
      if (x.Zeile >= 0) {
        QCOMPARE(x.Box.Top, LabelMarkenStreifen + x.Zeile * abstand);
        const int breite = labels[size_t(i)].Rechts - labels[size_t(i)].Links;
        QCOMPARE(x.Gekuerzt, x.Box.Right - x.Box.Left < breite);
      }
      for (const TRect& f : Flaechen(x, xe[i]))
        for (const TRect& h : hindernisse) QVERIFY(!Schneiden(f, h));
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
      // A legend and value labels at both edges, as a 300-pixel plot has them.
      std::vector<TRect> hindernisse = {TRect{500, 4, 596, 60}};
      for (int k = 1; k <= 9; ++k)
        for (int l : {0, 565}) hindernisse.push_back(TRect{l, 293 - 30 * k, l + 35, 307 - 30 * k});
      const std::vector<TLabelPlatz> p = PlatziereLabels(labels, Rahmen(hindernisse));
      for (size_t i = 0; i < p.size(); ++i) {
        const TRect& b = p[i].Box;
        for (const TRect& f : Flaechen(p[i], xe[i]))
          for (const TRect& h : hindernisse) QVERIFY(!Schneiden(f, h));
        if (p[i].Zeile < 0) {
          QVERIFY(b == LeeresRechteck || b == Markenbox(xe[i]));
          continue;
        }
        QVERIFY(p[i].Zeile < LabelZeilen);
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
