/*
 * Checks the fill routines that paint the map onto a QImage. FuelleDreieck, FuelleRechteck and
 * LegendeFuellen take their colours from a TMPFarbskala with thresholds 20, 100 and 500. Rgb sends
 * a value through the same scale to get the expected pixel. Gefaerbt counts every pixel that is
 * not white, so a test can prove that nothing is drawn beyond the shape. Triangles are tested in
 * all four directions and at the image edge, rectangles by their blending between corners, and the
 * legend by its bands.
 */
#include <QtTest>

#include "mpfuellen.h"

namespace {
const TMPFarbskala Skala(20, 100, 500);

QRgb Rgb(double v)
{
  const TColor c = Skala.Farbe(v);
  return qRgb(RotAnteil(c), GruenAnteil(c), BlauAnteil(c));
}

QImage Weiss(int w, int h)
{
  QImage b(w, h, QImage::Format_RGB32);
  b.fill(Qt::white);
  return b;
}

int Gefaerbt(const QImage& b)
{
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}
}  // namespace

class TestMPFuellen : public QObject {
  Q_OBJECT
 private slots:
  void triangle_data()
  {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("right down") << 4 << 4;
    QTest::newRow("left down") << -4 << 4;
    QTest::newRow("right up") << 4 << -4;
    QTest::newRow("left up") << -4 << -4;
    QTest::newRow("flat") << 6 << 2;
  }
  void triangle()
  {
    QFETCH(int, w);
    QFETCH(int, h);
    QImage b = Weiss(20, 20);
    const int x0 = 10, y0 = 10, sw = w < 0 ? -1 : 1, sh = h < 0 ? -1 : 1;
    // The corner (x0, y0) takes 5, the end of the horizontal leg 3000 and the end of the vertical
    // leg 100. The signs of w and h set which way each leg points.
    FuelleDreieck(b, Skala, x0, y0, w, h, 5, 3000, 100);
    QCOMPARE(b.pixel(x0, y0), Rgb(5));
    QCOMPARE(b.pixel(x0 + w, y0), Rgb(3000));
    QCOMPARE(b.pixel(x0, y0 + h), Rgb(100));
    // The hypotenuse: row j reaches round((1 - j/|h|)·|w|); beyond it nothing is drawn.
    int anzahl = 0;
    for (int j = 0; j <= std::abs(h); ++j) {
      // For w = h = 4, rows 0, 1, 2, 3 and 4 reach 4, 3, 2, 1 and 0, giving 5+4+3+2+1 = 15 pixels.
      // For the flat 6 by 2 they reach 6, 3 and 0, giving 12.
      const int bis = qRound(double(1 - double(j) / std::abs(h)) * std::abs(w));
      anzahl += bis + 1;
      QCOMPARE(b.pixel(x0 + sw * (bis + 1), y0 + sh * j), qRgb(255, 255, 255));
    }
    QCOMPARE(Gefaerbt(b), anzahl);
    // Values change linearly along both legs.
    QCOMPARE(b.pixel(x0 + sw, y0 + sh),
             Rgb(5 + (3000.0 - 5) / std::abs(w) + (100.0 - 5) / std::abs(h)));
  }

  void triangleAtTheImageEdge()
  {
    // Pixels outside the image are skipped, also for a leg of length 0.
    QImage b = Weiss(5, 5);
    // The legs -50 and 50 from (2,2) run far out of the 5 by 5 image, so only the lower left part
    // is painted and the top right corner (4,0) stays white.
    FuelleDreieck(b, Skala, 2, 2, -50, 50, 5, 5, 5);
    FuelleDreieck(b, Skala, 0, 0, 0, 3, 5, 5, 5);
    FuelleDreieck(b, Skala, 4, 4, 3, 0, 5, 5, 5);
    QCOMPARE(b.pixel(0, 4), Rgb(5));
    QCOMPARE(b.pixel(4, 0), qRgb(255, 255, 255));
    QCOMPARE(b.pixel(0, 3), Rgb(5));
  }

  void rectangle()
  {
    QImage b = Weiss(12, 12);
    // An 8 by 4 rectangle at (2,3) colours exactly 32 pixels, x 2..9 and y 3..6, so (10,3) stays
    // white. Its corners take 5 at top left, 3000 at top right, 100 at bottom left and 500 at
    // bottom right.
    FuelleRechteck(b, Skala, 2, 3, 8, 4, 5, 3000, 100, 500);
    QCOMPARE(Gefaerbt(b), 32);
    QCOMPARE(b.pixel(2, 3), Rgb(5));
    QCOMPARE(b.pixel(10, 3), qRgb(255, 255, 255));
    // (i, j) = (4, 2): halfway in both directions.
    QCOMPARE(b.pixel(6, 5), Rgb(0.5 * (0.5 * 5 + 0.5 * 3000) + 0.5 * (0.5 * 100 + 0.5 * 500)));
    QCOMPARE(b.pixel(2, 5), Rgb(0.5 * 5 + 0.5 * 100));
    QCOMPARE(b.pixel(6, 3), Rgb(0.5 * 5 + 0.5 * 3000));
  }

  void legendBands()
  {
    // Four bands E → T3 → T2 → T1 → T1/10, changing from top to bottom only.
    TMPDataSet ds;
    ds.SetSchwelle(1, 20);
    ds.SetSchwelle(2, 100);
    ds.SetSchwelle(3, 500);
    QImage b = Weiss(10, 90);
    LegendeFuellen(b, Skala, ds, {2, 5, 8, 85});  // bands of 20 pixels from y 5
    QCOMPARE(b.pixel(2, 5), Rgb(2500));
    QCOMPARE(b.pixel(7, 5), Rgb(2500));
    QCOMPARE(b.pixel(4, 25), Rgb(500));
    QCOMPARE(b.pixel(4, 45), Rgb(100));
    QCOMPARE(b.pixel(4, 65), Rgb(20));
    QCOMPARE(b.pixel(4, 85), Rgb(2));
    // Each row of the bar has one colour across, so the bands change with y alone.
    for (int y = 5; y < 85; ++y)
      for (int x = 3; x < 8; ++x) QCOMPARE(b.pixel(x, y), b.pixel(2, y));
    QCOMPARE(b.pixel(1, 40), qRgb(255, 255, 255));
    QCOMPARE(b.pixel(9, 40), qRgb(255, 255, 255));
  }
};

QTEST_GUILESS_MAIN(TestMPFuellen)
#include "tst_mpfuellen.moc"
