#include <QtTest>
#include <random>

#include "kanal.h"

namespace {
constexpr double Sekunde = 1.0 / 86400;

// Statistics of `werte` with a fixed criterion, `breite` columns, `schritt` days per sample.
TKanal& Rechne(TKanal& k, const std::vector<float>& werte, TFlankenSchwellenArt art,
               double schwelle, int breite = 1000, double schritt = Sekunde)
{
  k.Werte = werte;
  k.Marken.assign(werte.size(), 0);
  k.StatParams.Von = 0;
  k.StatParams.Bis = static_cast<int32_t>(werte.size()) - 1;
  k.StatParams.Breite = breite;
  k.StatParams.Art = art;
  k.StatParams.Schwelle = schwelle;
  k.Zeitschritt = schritt;
  k.BerechneStats();
  return k;
}

int Markiert(const TKanal& k) { return int(std::count(k.Stats.Flanken.begin(), k.Stats.Flanken.end(), true)); }
}  // namespace

class TestFlanken : public QObject {
  Q_OBJECT
 private slots:
  void isEdge_data()
  {
    QTest::addColumn<int>("art");
    QTest::addColumn<double>("schwelle");
    QTest::addColumn<double>("prev");
    QTest::addColumn<double>("cur");
    QTest::addColumn<double>("intervall");
    QTest::addColumn<bool>("edge");
    QTest::newRow("abs above") << 0 << 2.0 << 1.0 << 3.5 << Sekunde << true;
    QTest::newRow("abs equal") << 0 << 2.0 << 1.0 << 3.0 << Sekunde << false;
    QTest::newRow("rel above") << 1 << 2.0 << 1.0 << 2.5 << Sekunde << true;
    QTest::newRow("rel below 1 on a fall") << 1 << 0.5 << 10.0 << 8.0 << Sekunde << true;
    QTest::newRow("slope per second") << 2 << 1.0 << 0.0 << 3.0 << 2 * Sekunde << true;
    QTest::newRow("slope too slow") << 2 << 2.0 << 0.0 << 3.0 << 2 * Sekunde << false;
    QTest::newRow("slope at 0.01 s") << 2 << 0.0 << 0.0 << 100.0 << 0.01 * Sekunde << false;
    QTest::newRow("slope just above 0.01 s") << 2 << 0.0 << 0.0 << 100.0 << 0.0101 * Sekunde << true;
    QTest::newRow("threshold crossed") << 3 << 5.0 << 4.0 << 6.0 << Sekunde << true;
    QTest::newRow("threshold reached only") << 3 << 5.0 << 4.0 << 5.0 << Sekunde << false;
    QTest::newRow("threshold from on it") << 3 << 5.0 << 5.0 << 6.0 << Sekunde << false;
    QTest::newRow("unknown criterion") << 7 << 0.0 << 0.0 << 10.0 << Sekunde << false;
  }
  void isEdge()
  {
    QFETCH(int, art);
    QFETCH(double, schwelle);
    QFETCH(double, prev);
    QFETCH(double, cur);
    QFETCH(double, intervall);
    QFETCH(bool, edge);
    TKanalStatParams p;
    p.Art = TFlankenSchwellenArt(art);
    p.Schwelle = schwelle;
    QCOMPARE(IsEdge(p, prev, cur, intervall), edge);
  }

  void oneEdgePerRise()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, fs_absAnst, 0.5, 10);
    QCOMPARE(Markiert(k), 1);
    QVERIFY(k.Stats.Flanken[1]);
    // Ten seconds with one edge: 360 per hour.
    QCOMPARE(k.Stats.FlankenRate, 360.0);
  }

  void fallRearms()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 5, 4, 6, 0, 6, 0, 0, 0, 0, 0}, fs_schwelle, 5, 10);
    // 0→5 lands on the threshold, 4→6 crosses it, 0→6 again.
    QCOMPARE(k.Stats.FlankenRate, 2 * 360.0);
    QVERIFY(k.Stats.Flanken[3]);
    QVERIFY(k.Stats.Flanken[5]);
    QCOMPARE(Markiert(k), 2);
  }

  void twelvePerHour()
  {
    // 3601 samples one second apart, a spike every 300 samples.
    std::vector<float> v(3601, 0.0f);
    for (int i = 150; i < 3600; i += 300) v[size_t(i)] = 10;
    TKanal k("X", 'B');
    Rechne(k, v, fs_absAnst, 5, 700);
    QCOMPARE(k.Stats.FlankenRate, 12.0);
    QCOMPARE(k.Stats.SpitzenMittel, 10.0);
  }

  void lastSampleNotCounted()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 0, 0, 0, 10}, fs_absAnst, 5, 4);
    QCOMPARE(Markiert(k), 0);
    QCOMPARE(k.Stats.FlankenRate, 0.0);
  }

  void columnsHalvesToEven()
  {
    // Bis − Von = 1000 on 500 columns: sample i falls into column i / 2, halves to even.
    std::vector<float> v(1001, 0.0f);
    v[3] = 10;    // column 1.5 -> 2
    v[501] = 10;  // column 250.5 -> 250
    v[800] = 10;  // column 400
    TKanal k("X", 'B');
    Rechne(k, v, fs_absAnst, 5, 500);
    QVERIFY(k.Stats.Flanken[2]);
    QVERIFY(k.Stats.Flanken[250]);
    QVERIFY(k.Stats.Flanken[400]);
    QCOMPARE(Markiert(k), 3);
    QCOMPARE(k.Stats.Flanken.size(), size_t(500));
  }

  void slopeNeedsSpacing()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 100, 0, 100, 0}, fs_steigung, 1, 4, 0.005 * Sekunde);
    QVERIFY(k.StatsGueltig);
    QCOMPARE(Markiert(k), 0);
    Rechne(k, {0, 100, 0, 100, 0}, fs_steigung, 1, 4, Sekunde);
    QCOMPARE(Markiert(k), 2);
  }

  void peaksAfterEdges()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 10, 12, 11, 0, 10, 14, 13, 0}, fs_absAnst, 5, 8);
    QCOMPARE(k.Stats.SpitzenMittel, 13.0);
    Rechne(k, {0, 0, 0, 0, 10}, fs_absAnst, 5, 4);
    QCOMPARE(k.Stats.SpitzenMittel, -1.0);
  }

  void relativeFactorBelowOne()
  {
    TKanal k("X", 'B');
    Rechne(k, {10, 8, 8, 8, 8}, fs_relAnst, 0.5, 4);
    QCOMPARE(Markiert(k), 1);
    QVERIFY(k.Stats.Flanken[1]);
  }

  void flatRangeKeepsEdgeFigures()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 0, 10, 0, 0}, fs_absAnst, 5, 4);
    const auto flanken = k.Stats.Flanken;
    const double rate = k.Stats.FlankenRate;
    Rechne(k, {1, 1, 1, 1, 1}, fs_absAnst, 5, 4);
    QVERIFY(!k.StatsGueltig);
    QCOMPARE(k.Stats.Flanken, flanken);
    QCOMPARE(k.Stats.FlankenRate, rate);
    QCOMPARE(k.Stats.SpitzenMittel, 10.0);
  }

  void tinyTimeStepKeepsRate()
  {
    TKanal k("X", 'B');
    k.Stats.FlankenRate = 42;
    Rechne(k, {0, 0, 10, 0, 0}, fs_absAnst, 5, 4, 1e-11);
    QCOMPARE(k.Stats.FlankenRate, 42.0);
    QCOMPARE(Markiert(k), 1);
  }

  // An edge every few samples over ranges and widths of every kind (columns of one sample,
  // of many, ends on halves): marks and counts as the plain formula gives them sample by sample.
  void marksMatchPlainFormula_data()
  {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("breite");
    QTest::newRow("one column") << 5000 << 0 << 1;
    QTest::newRow("halves") << 1001 << 0 << 500;
    QTest::newRow("odd") << 70001 << 13 << 7;
    QTest::newRow("many samples per column") << 300000 << 1234 << 1500;
    QTest::newRow("wider than the range") << 800 << 100 << 1500;
    QTest::newRow("equal to the range") << 1501 << 0 << 1500;
  }
  void marksMatchPlainFormula()
  {
    QFETCH(int, anzahl);
    QFETCH(int, von);
    QFETCH(int, breite);
    std::mt19937 zufall(uint32_t(anzahl + breite));
    std::normal_distribution<float> rauschen(12, 3);
    std::vector<float> v(static_cast<size_t>(anzahl));
    for (float& x : v) x = rauschen(zufall);
    TKanal k("X", 'B');
    k.Werte = v;
    k.Marken.assign(v.size(), 0);
    k.StatParams.Von = von;
    k.StatParams.Bis = anzahl - 1;
    k.StatParams.Breite = breite;
    k.StatParams.Art = fs_schwelle;
    k.StatParams.Schwelle = 14;
    k.Zeitschritt = Sekunde;
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);

    const int bis = anzahl - 1;
    std::vector<bool> marken(size_t(breite), false);
    double prev = v[size_t(von)];
    bool armed = true;
    int64_t kanten = 0;
    for (int i = von + 1; i <= bis; ++i) {
      const double cur = v[size_t(i)];
      if (cur < prev) armed = true;
      if (armed && prev < 14 && cur > 14) {
        const double p = std::nearbyint(double(i - von) / double(bis - von) * breite);
        if (p >= 0 && p < breite) {
          marken[size_t(p)] = true;
          ++kanten;
        }
        armed = false;
      }
      prev = cur;
    }
    QVERIFY(kanten > anzahl / 20);
    QCOMPARE(k.Stats.Flanken, marken);
    QCOMPARE(k.Stats.FlankenRate, double(kanten) / ((bis - von) * Sekunde * 24));
  }

  void noColumns()
  {
    TKanal k("X", 'B');
    Rechne(k, {0, 0, 10, 0, 0}, fs_absAnst, 5, 0);
    QVERIFY(k.StatsGueltig);
    QVERIFY(k.Stats.Flanken.empty());
    QCOMPARE(k.Stats.FlankenRate, 0.0);
    Rechne(k, {0, 0, 10, 0, 0}, fs_absAnst, 5, -5);
    QVERIFY(k.Stats.Flanken.empty());
  }
};

QTEST_APPLESS_MAIN(TestFlanken)
#include "tst_flanken.moc"
