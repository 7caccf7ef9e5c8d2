/*
 * Tests for the viewer's arithmetic on TSichtbereich sample ranges bounded by a last index, the
 * wheel and page steps, pixel-to-sample mapping, and the gesture helpers that turn mouse moves
 * into direction letters and recognise circles and the comment gesture. The range helpers return
 * the new range, which the tests chain by assigning it back.
 */
#include <QtTest>

#include <cmath>

#include "ansicht.h"

// Registered so TSichtbereich can be a column type in the data-driven slots.
Q_DECLARE_METATYPE(TSichtbereich)

class TestAnsicht : public QObject {
  Q_OBJECT
 private slots:
  void zoomIn()
  {
    // Never fewer than 10 samples on either side of the zoom point.
    TSichtbereich v{0, 999};
    // Fifty steps of 0.75 would shrink 999 samples below one, so the result shows the floor at 490
    // to 510.
    for (int i = 0; i < 50; ++i) v = RelZoomHere(v, 500, 0.75, 999);
    QCOMPARE(v, (TSichtbereich{490, 510}));
    // Near the start the left side is cut at 0.
    QCOMPARE(RelZoomHere({0, 999}, 5, 0.5, 999), (TSichtbereich{0, 502}));
  }

  void zoomOutStopsOneShort()
  {
    TSichtbereich v{400, 600};
    // Zooming out stops at 0 to 998, one below the last index 999.
    for (int i = 0; i < 20; ++i) v = RelZoom(v, 1.5, 999);
    QCOMPARE(v, (TSichtbereich{0, 998}));
  }

  void tinyLogKeepsAValidView()
  {
    // A range that already reaches the last index 4 is pulled back to 3.
    QCOMPARE(RelZoom({0, 1}, 1.5, 1), (TSichtbereich{0, 1}));
    QCOMPARE(RelZoom({0, 4}, 1.5, 4), (TSichtbereich{0, 3}));
  }

  void scrollKeepsWidth_data()
  {
    QTest::addColumn<TSichtbereich>("vorher");
    QTest::addColumn<double>("anteil");
    QTest::addColumn<TSichtbereich>("nachher");
    QTest::newRow("right") << TSichtbereich{100, 200} << 0.3 << TSichtbereich{130, 230};
    QTest::newRow("left") << TSichtbereich{100, 200} << -0.3 << TSichtbereich{70, 170};
    // The width of 100 is kept at the ends: 950 plus 90 would pass 999, so the view is shifted
    // back to end at 999.
    QTest::newRow("past the end") << TSichtbereich{850, 950} << 0.9 << TSichtbereich{899, 999};
    QTest::newRow("past the start") << TSichtbereich{50, 150} << -0.9 << TSichtbereich{0, 100};
  }
  void scrollKeepsWidth()
  {
    QFETCH(TSichtbereich, vorher);
    QFETCH(double, anteil);
    QFETCH(TSichtbereich, nachher);
    QCOMPARE(Scroll(vorher, anteil, 999), nachher);
  }

  void pageStep_data()
  {
    QTest::addColumn<TSichtbereich>("sicht");
    QTest::addColumn<int>("schritt");
    // Half the width, held between 1 and 500: a width of 200 gives 100, 5000 gives 500, 1 gives 1.
    QTest::newRow("half the width") << TSichtbereich{100, 300} << 100;
    QTest::newRow("at most 500") << TSichtbereich{0, 5000} << 500;
    QTest::newRow("at least 1") << TSichtbereich{10, 11} << 1;
  }
  void pageStep()
  {
    QFETCH(TSichtbereich, sicht);
    QFETCH(int, schritt);
    QCOMPARE(Seitenschritt(sicht, 9999), schritt);
  }

  void wheel()
  {
    // A view of exactly 10 samples: ln(1) = 0, factor 1, nothing changes.
    QCOMPARE(RadFaktor({0, 10}, false), 1.0);
    QCOMPARE(RelZoomHere({0, 10}, 5, RadFaktor({0, 10}, true), 100), (TSichtbereich{0, 10}));
    // 1000 samples: about 1.23 per notch.
    QVERIFY(std::fabs(RadFaktor({0, 1000}, false) - 1.2303) < 1e-3);
    // The other wheel direction uses the reciprocal, and a billion samples give exactly 1.5 per
    // notch.
    QCOMPARE(RadFaktor({0, 1000}, true), 1 / RadFaktor({0, 1000}, false));
    QCOMPARE(RadFaktor({0, 1000000000}, false), 1.5);
  }

  void samplesUnderTheMouse()
  {
    QCOMPARE(SampleBei({100, 200}, 50, 100), int64_t(150));
    // The bounded form keeps outside pixels within the range: 150 pixels on a 100-pixel box gives
    // the end 200, -10 the start 100.
    QCOMPARE(SampleBeiBegrenzt({100, 200}, 150, 100), 200);
    QCOMPARE(SampleBeiBegrenzt({100, 200}, -10, 100), 100);
  }

  void directions_data()
  {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<char>("c");
    // Letters run counterclockwise on screen from A for right to H for down-right; negative dy is
    // up, and no move gives '0'.
    QTest::newRow("right") << 5 << 0 << 'A';
    QTest::newRow("up-right") << 5 << -5 << 'B';
    QTest::newRow("up") << 0 << -5 << 'C';
    QTest::newRow("up-left") << -5 << -5 << 'D';
    QTest::newRow("left") << -5 << 0 << 'E';
    QTest::newRow("down-left") << -5 << 5 << 'F';
    QTest::newRow("down") << 0 << 5 << 'G';
    QTest::newRow("down-right") << 5 << 5 << 'H';
    QTest::newRow("still") << 0 << 0 << '0';
    QTest::newRow("mostly right") << 10 << -3 << 'A';
  }
  void directions()
  {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(char, c);
    QCOMPARE(DirectionChar(dx, dy), c);
  }

  void appendDirection()
  {
    std::string g;
    for (char c : std::string("AABBBCD")) g = AppendDirection(g, c);
    // A and B confirmed by two moves each, repeats once; C seen once only; D provisional.
    QCOMPARE(QString::fromStdString(g), QString("ABD"));
    QCOMPARE(QString::fromStdString(AppendDirection("", 'E')), QString("E"));
    QCOMPARE(QString::fromStdString(AppendDirection("E", 'E')), QString("EE"));
  }

  void circles()
  {
    auto kreis = [](const std::string& bewegungen) {
      std::string g;
      for (char c : bewegungen) g = AppendDirection(g, c);
      return IstKreis(g);
    };
    // A full turn either way and from any start letter is a circle, even after other moves.
    QVERIFY(kreis("AABBCCDDEEFFGGHH"));
    QVERIFY(kreis("HHGGFFEEDDCCBBAA"));
    QVERIFY(kreis("EEFFGGHHAABBCCDDEE"));
    QVERIFY(kreis("XXAABBCCDDEEFFGGHHAA"));  // after other moves
    QVERIFY(!kreis("AABBCCDDEEFFGG"));      // seven eighths
    QVERIFY(!kreis("AABBCCEEFFGGHHAA"));    // a direction skipped
  }

  void commentGesture()
  {
    std::string g;
    for (char c : std::string("EEFFGGHHAA")) g = AppendDirection(g, c);
    QCOMPARE(QString::fromStdString(g), QString("EFGHAA"));
    QVERIFY(!IstKommentarGeste(g));  // the provisional last letter counts too
    // FGH is enough while EFG is not, so which letters appear matters, not only how many.
    QVERIFY(IstKommentarGeste("EFGHA"));
    QVERIFY(IstKommentarGeste("FGH"));
    QVERIFY(!IstKommentarGeste("EFG"));
  }

  void angles()
  {
    // Angles use screen coordinates with y down: (0,3) is a quarter turn, (-1,0) a half turn, the
    // origin 0.
    QCOMPARE(PointAngle(0, 0), 0.0);
    QCOMPARE(PointAngle(0, 3), M_PI / 2);
    QCOMPARE(PointAngle(-1, 0), M_PI);
    // From just above the left to just below it: a small step, not a whole turn.
    QVERIFY(std::fabs(AngleStep(-10, 1, -10, -1)) < 0.3);
    QVERIFY(AngleStep(0, 10, 10, 0) > 0);  // clockwise on the screen
    QVERIFY(KreisFaktor(0.1) < 1);          // clockwise zooms in
    QVERIFY(KreisFaktor(-0.1) > 1);
    QCOMPARE(KreisFaktor(0.0), 1.01 * 1.01);  // N = 1: multiplied twice
  }
};

QTEST_APPLESS_MAIN(TestAnsicht)
#include "tst_ansicht.moc"
