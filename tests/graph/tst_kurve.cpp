#include <QtTest>
#include <random>

#include "kurve.h"
#include "messhilfe.h"

namespace {
const QColor Farbe(200, 40, 60);

// Draws channel `k` samples 0..n-1 into a w × h picture with a 1-pixel pen in Farbe.
QImage Kurve(const TKanal& k, int w, int h, double yMax, bool spitzen = false)
{
  QImage b(w, h, QImage::Format_RGB32);
  b.fill(Qt::white);
  QPainter p(&b);
  p.setPen(QPen(Farbe, 1));
  if (spitzen) p.setBrush(QBrush(Farbe, Qt::BDiagPattern));
  PaintCurve(k, p, QRect(0, 0, w, h), 0, k.Anzahl() - 1, 0, yMax, spitzen);
  return b;
}

std::unique_ptr<TKanal> Kanal(const std::vector<float>& werte)
{
  auto k = std::make_unique<TKanal>("X", 'B');
  k->SetAnzahl(static_cast<int32_t>(werte.size()));
  k->Werte = werte;
  return k;
}

// Samples von..bis of `k` as PaintCurve draws them with its columns' extremes from `quelle`.
QImage Bild(const TKanal& k, int w, int h, int32_t von, int32_t bis, double yMax, bool spitzen,
            int stift, TSpaltenQuelle quelle)
{
  QImage b(w + 10, h + 30, QImage::Format_RGB32);
  b.fill(Qt::white);
  QPainter p(&b);
  p.setPen(QPen(Farbe, stift));
  if (spitzen) p.setBrush(QBrush(Farbe, Qt::BDiagPattern));
  PaintCurve(k, p, QRect(5, 5, w, h), von, bis, 0, yMax, spitzen, quelle);
  return b;
}

// The faults of the identity cases.
enum TFehler { keine, spaltenraender, laeufe, alle };

// A channel of `anzahl` samples of a seeded signal (spikes beyond the axis included) with the
// faults `fehler` for `w` columns over all samples.
std::unique_ptr<TKanal> Signal(int anzahl, int w, TFehler fehler, uint32_t seed)
{
  std::mt19937 zufall(seed);
  std::uniform_real_distribution<float> rauschen(-3.f, 3.f);
  std::vector<float> v(static_cast<size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i)
    v[size_t(i)] = 5 * std::sin(i * 0.003f) + rauschen(zufall) + (zufall() % 500 == 0 ? 40.f : 0.f);
  auto k = Kanal(v);
  const int64_t n = anzahl - 1;
  for (int x = 0; x <= w && n > 0; ++x) {
    const int64_t a = SpaltenAnfang(x, w, n),
                  e = std::min<int64_t>(SpaltenAnfang(x + 1, w, n), n + 1);
    if (e <= a) continue;
    if (fehler == spaltenraender) {
      // The first sample of even columns, the last of odd ones, both of every fifth; of columns
      // with one sample every third.
      if (e - a == 1) {
        if (x % 3 == 0) k->Marken[size_t(a)] = 1;
        continue;
      }
      if (x % 2 == 0 || x % 5 == 0) k->Marken[size_t(a)] = 1;
      if (x % 2 == 1 || x % 5 == 0) k->Marken[size_t(e - 1)] = 1;
    }
  }
  if (fehler == laeufe)  // runs of every length, some over many columns
    for (int a = 3; a < anzahl; a += 1 + int(zufall() % 4000)) {
      const int lang = 1 + int(zufall() % (zufall() % 3 == 0 ? 3000 : 40));
      for (int i = a; i < std::min(anzahl, a + lang); ++i) k->Marken[size_t(i)] = 1;
    }
  if (fehler == alle) std::fill(k->Marken.begin(), k->Marken.end(), uint8_t(1));
  k->WerteGeaendert();
  return k;
}

int Anzahl(const QImage& b, QRgb farbe, QRect bereich)
{
  int n = 0;
  for (int x = bereich.left(); x <= bereich.right(); ++x)
    for (int y = bereich.top(); y <= bereich.bottom(); ++y) n += b.pixel(x, y) == farbe;
  return n;
}
}  // namespace

class TestKurve : public QObject {
  Q_OBJECT
 private slots:
  void zeroIsOnePixelAboveTheBottom()
  {
    const QImage b = Kurve(*Kanal(std::vector<float>(50, 0.f)), 400, 100, 10);
    QCOMPARE(b.pixel(200, 99), Farbe.rgb());
    QCOMPARE(b.pixel(200, 98), qRgb(255, 255, 255));
  }

  void magnitudeIsDrawn()
  {
    // -5 on a 0..10 axis, 100 pixels: nearest(50) + 1 = 51 pixels up.
    const QImage b = Kurve(*Kanal(std::vector<float>(50, -5.f)), 400, 100, 10);
    QCOMPARE(b.pixel(200, 100 - 51), Farbe.rgb());
  }

  // 100,000 samples on 1000 columns: every column spans its extremes.
  void denseColumns()
  {
    std::vector<float> v(100000);
    for (size_t i = 0; i < v.size(); ++i) v[i] = (i % 100 < 50) ? 2.f : 8.f;
    const QImage b = Kurve(*Kanal(v), 1000, 100, 10);
    // Column 500 holds samples of both levels: a stroke from height 21 to 81.
    for (int y = 100 - 81; y <= 100 - 21; ++y) QCOMPARE(b.pixel(500, y), Farbe.rgb());
    QCOMPARE(b.pixel(500, 100 - 85), qRgb(255, 255, 255));
  }

  void gapAtMarkedSample()
  {
    auto k = Kanal(std::vector<float>(51, 5.f));
    k->Marken[25] = 1;
    const QImage b = Kurve(*k, 400, 100, 10);
    const int y = 100 - 51;
    QCOMPARE(b.pixel(100, y), Farbe.rgb());
    QCOMPARE(b.pixel(196, y), qRgb(255, 255, 255));  // between samples 24 and 26
    QCOMPARE(b.pixel(204, y), qRgb(255, 255, 255));
    QCOMPARE(b.pixel(300, y), Farbe.rgb());
  }

  void clippedAlongTheTop()
  {
    std::vector<float> v(41, 50.f);
    v[20] = 5;
    const QImage b = Kurve(*Kanal(v), 400, 100, 10);
    // Clipped points lie on the top row; no segment joins two of them.
    QCOMPARE(Anzahl(b, Farbe.rgb(), QRect(0, 0, 150, 1)), 0);
    // The dip is joined to its clipped neighbours.
    QVERIFY(Anzahl(b, Farbe.rgb(), QRect(190, 0, 20, 100)) > 40);
  }

  void sparseDotsWithShadowAndHighlight()
  {
    // 20 samples on 400 pixels: 21 pixels per sample.
    const QImage b = Kurve(*Kanal(std::vector<float>(20, 5.f)), 400, 100, 10);
    const int x = NaechsteGanzzahl(400.0 * 10 / 19), y = 100 - 51;
    QCOMPARE(b.pixel(x, y + 3), Farbe.rgb());                           // the dot
    QCOMPARE(b.pixel(x - 2, y - 2), qRgb(255, 255, 255));                // its highlight
    QCOMPARE(b.pixel(x + 1, y + 6), QColor(100, 20, 30).rgb());          // the shadow
    // 30 samples on 400 pixels (13 per sample): a plain line.
    const QImage c = Kurve(*Kanal(std::vector<float>(30, 5.f)), 400, 100, 10);
    QCOMPARE(c.pixel(200, y + 3), qRgb(255, 255, 255));
    QCOMPARE(c.pixel(200, y), Farbe.rgb());
  }

  void hatchedRibbon()
  {
    const QImage b = Kurve(*Kanal(std::vector<float>(200, 5.f)), 400, 100, 10, true);
    const int y = 100 - 51;
    const int unter = Anzahl(b, Farbe.rgb(), QRect(100, y + 2, 100, 18));
    QVERIFY(unter > 100 && unter < 1400);  // hatched, not solid
    QCOMPARE(Anzahl(b, Farbe.rgb(), QRect(100, y + 25, 100, 10)), 0);  // 20 pixels thick
    QCOMPARE(Anzahl(Kurve(*Kanal(std::vector<float>(200, 5.f)), 400, 100, 10),
                    Farbe.rgb(), QRect(100, y + 2, 100, 18)), 0);
  }

  // Every sample's run is the column nearest(w·d / n) gives it, exact halves included.
  void columnRuns_data()
  {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("n");
    QTest::newRow("dense") << 1000 << 99999;
    QTest::newRow("halves") << 10 << 4;
    QTest::newRow("many halves") << 6 << 4;
    QTest::newRow("sparse") << 400 << 19;
    QTest::newRow("equal") << 300 << 300;
    QTest::newRow("prime") << 977 << 5003;
  }
  void columnRuns()
  {
    QFETCH(int, w);
    QFETCH(int, n);
    for (int64_t d = 0; d <= n; ++d) {
      const int64_t x = std::min<int64_t>(w, NaechsteGanzzahl64(double(w) * d / n));
      QVERIFY2(SpaltenAnfang(x, w, n) <= d && d < SpaltenAnfang(x + 1, w, n),
               qPrintable(QString("d=%1 x=%2").arg(d).arg(x)));
    }
  }

  // The columns' extremes from the summary give today's picture, pixel for pixel.
  void summaryPixelIdentity_data()
  {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<bool>("spitzen");
    QTest::addColumn<int>("stift");
    QTest::addColumn<double>("yMax");
    QTest::newRow("width 1") << 5000 << 1 << int(keine) << false << 1 << 12.0;
    QTest::newRow("width n-1") << 1001 << 999 << int(keine) << false << 1 << 12.0;
    QTest::newRow("width n") << 1001 << 1000 << int(keine) << false << 1 << 12.0;
    QTest::newRow("width n+1") << 1001 << 1001 << int(keine) << false << 2 << 12.0;
    QTest::newRow("sparse dots") << 20 << 400 << int(keine) << false << 1 << 12.0;
    QTest::newRow("sparse dots, faults") << 20 << 400 << int(spaltenraender) << false << 2 << 12.0;
    QTest::newRow("1500") << 300000 << 1500 << int(keine) << false << 1 << 12.0;
    QTest::newRow("faults at column edges")
        << 300000 << 1500 << int(spaltenraender) << false << 1 << 12.0;
    QTest::newRow("faults at column edges, n+1")
        << 1001 << 1001 << int(spaltenraender) << false << 1 << 12.0;
    QTest::newRow("fault runs") << 300000 << 1500 << int(laeufe) << false << 2 << 12.0;
    QTest::newRow("all faulty") << 100000 << 700 << int(alle) << false << 1 << 12.0;
    QTest::newRow("peak mode") << 300000 << 1500 << int(keine) << true << 1 << 12.0;
    QTest::newRow("clipped, faults at column edges")
        << 300000 << 1500 << int(spaltenraender) << false << 1 << 4.0;
    QTest::newRow("clipped, faults at column edges, n+1")
        << 1001 << 1001 << int(spaltenraender) << false << 1 << 4.0;
    QTest::newRow("clipped peak mode, faults at column edges")
        << 300000 << 1500 << int(spaltenraender) << true << 1 << 4.0;
    QTest::newRow("clipped sparse dots, faults")
        << 20 << 400 << int(spaltenraender) << true << 1 << 4.0;
    QTest::newRow("peak mode, fault runs") << 300000 << 1500 << int(laeufe) << true << 2 << 12.0;
  }
  void summaryPixelIdentity()
  {
    QFETCH(int, anzahl);
    QFETCH(int, w);
    QFETCH(int, fehler);
    QFETCH(bool, spitzen);
    QFETCH(int, stift);
    QFETCH(double, yMax);
    const auto k = Signal(anzahl, w, TFehler(fehler), 7);
    auto bild = [&](TSpaltenQuelle q) {
      return Bild(*k, w, 300, 0, anzahl - 1, yMax, spitzen, stift, q);
    };
    const QImage heute = bild(TSpaltenQuelle::Proben);
    QCOMPARE(bild(TSpaltenQuelle::Zusammenfassung), heute);
    QCOMPARE(bild(TSpaltenQuelle::Automatisch), heute);
    if (fehler != alle) QVERIFY(Anzahl(heute, Farbe.rgb(), heute.rect()) > 0);
  }

  // Seeded random logs and views: any length, width, range, faults, scale and mode.
  void summaryPixelIdentityRandom()
  {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      std::mt19937 zufall(seed);
      const int anzahl = 2 + int(std::pow(10.0, 1 + (zufall() % 5000) / 1000.0));
      const int w = 1 + int(zufall() % 1600);
      const auto k = Signal(anzahl, w, zufall() % 4 == 3 ? laeufe : TFehler(zufall() % 3), seed);
      const int32_t von = int32_t(zufall() % uint32_t(anzahl - 1));
      const int32_t bis = von + 1 + int32_t(zufall() % uint32_t(anzahl - 1 - von));
      const double yMax = 1 + zufall() % 30;
      const bool spitzen = zufall() % 4 == 0;
      const int stift = 1 + int(zufall() % 2);
      QCOMPARE(Bild(*k, w, 200, von, bis, yMax, spitzen, stift, TSpaltenQuelle::Zusammenfassung),
               Bild(*k, w, 200, von, bis, yMax, spitzen, stift, TSpaltenQuelle::Proben));
    }
  }

  void nothingToDraw()
  {
    const QImage b = Kurve(*Kanal({5.f}), 400, 100, 10);
    QCOMPARE(Anzahl(b, Farbe.rgb(), b.rect()), 0);
  }
};

QTEST_MAIN(TestKurve)
#include "tst_kurve.moc"
