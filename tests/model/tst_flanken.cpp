/*
 * Tests the edge figures of a channel's statistics: IsEdge's verdict on one pair of samples, then
 * the edge marks per column, the edges per hour and the mean of the peaks that follow edges, all
 * of which BerechneStats computes. Each case is checked against numbers worked by hand or against
 * a plain scan, sample by sample, written here. Rechne loads the values with clear markers and a
 * range over all samples, sets the criterion, column count and time step, then runs BerechneStats;
 * Markiert counts the marked columns. The reference scans re-arm after any fall, take at most one
 * edge per rise, and put sample i into column nearbyint((i−Von)/(Bis−Von)·Breite), dropping
 * columns outside [0, Breite).
 */
#include <QtTest>
#include <random>

#include "kanal.h"

namespace {
// One second in days, the unit of Zeitschritt and of the intervals given to IsEdge.
constexpr double Sekunde = 1.0 / 86400;

// Statistics of `werte` with a fixed criterion, `breite` columns, `schritt` days per sample.
TKanal& Rechne(TKanal& k, const std::vector<float>& werte, TFlankenSchwellenArt art,
               double schwelle, int breite = 1000, double schritt = Sekunde)
{
  k.Werte = werte;
  k.Marken.assign(werte.size(), 0);
  k.StatParams.Von = 0;
  // Bis is the last index, so the range spans every sample given.
  k.StatParams.Bis = static_cast<int32_t>(werte.size()) - 1;
  k.StatParams.Breite = breite;
  k.StatParams.Art = art;
  k.StatParams.Schwelle = schwelle;
  k.Zeitschritt = schritt;
  k.BerechneStats();
  return k;
}

// Counts columns, not edges: two edges that fall into one column count once here.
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
    // 3 − 1 = 2 is not above 2: the criteria compare strictly.
    QTest::newRow("abs equal") << 0 << 2.0 << 1.0 << 3.0 << Sekunde << false;
    QTest::newRow("rel above") << 1 << 2.0 << 1.0 << 2.5 << Sekunde << true;
    // A factor below 1 lets a fall count: 8 > 10 · 0.5.
    QTest::newRow("rel below 1 on a fall") << 1 << 0.5 << 10.0 << 8.0 << Sekunde << true;
    // A rise of 3 over 2 s is 1.5 per second, above 1; in the next row it is below 2.
    QTest::newRow("slope per second") << 2 << 1.0 << 0.0 << 3.0 << 2 * Sekunde << true;
    QTest::newRow("slope too slow") << 2 << 2.0 << 0.0 << 3.0 << 2 * Sekunde << false;
    // Even with threshold 0, a spacing of 0.01 s gives no edge, while 0.0101 s does.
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
    // Every step of 1 exceeds 0.5, but no fall re-arms, so only the rise at i = 1 counts; it lands
    // in column 1/10 · 10 = 1.
    Rechne(k, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, fs_absAnst, 0.5, 10);
    QCOMPARE(Markiert(k), 1);
    QVERIFY(k.Stats.Flanken[1]);
    // Ten seconds with one edge: 360 per hour.
    QCOMPARE(k.Stats.FlankenRate, 360.0);
  }

  void fallRearms()
  {
    TKanal k("X", 'B');
    // The edges at i = 3 and i = 5 map to columns 3 and 5 with 10 samples on 10 columns.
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
    // Spikes at 150, 450, …, 3450 make 12 edges in 3600 s, one hour, and each peak is 10.
    for (int i = 150; i < 3600; i += 300) v[size_t(i)] = 10;
    TKanal k("X", 'B');
    Rechne(k, v, fs_absAnst, 5, 700);
    QCOMPARE(k.Stats.FlankenRate, 12.0);
    QCOMPARE(k.Stats.SpitzenMittel, 10.0);
  }

  void lastSampleNotCounted()
  {
    TKanal k("X", 'B');
    // The only edge is at i = 4, which maps to column 4/4 · 4 = 4, equal to Breite; it is neither
    // marked nor counted in the rate.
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
    // Flanken holds one entry per column.
    QCOMPARE(k.Stats.Flanken.size(), size_t(500));
  }

  void slopeNeedsSpacing()
  {
    TKanal k("X", 'B');
    // A spacing of 0.005 s is below the spacing at which slopes are judged, so nothing is marked.
    // At 1 s the rises at i = 1 and i = 3 are each re-armed by the fall before them and give 2
    // marks.
    Rechne(k, {0, 100, 0, 100, 0}, fs_steigung, 1, 4, 0.005 * Sekunde);
    QVERIFY(k.StatsGueltig);
    QCOMPARE(Markiert(k), 0);
    Rechne(k, {0, 100, 0, 100, 0}, fs_steigung, 1, 4, Sekunde);
    QCOMPARE(Markiert(k), 2);
  }

  void peaksAfterEdges()
  {
    TKanal k("X", 'B');
    // The first edge (0→10) is followed by the peak 12, the second by the peak 14, giving a mean
    // of 13. When an edge has no peak after it, the mean is −1.
    Rechne(k, {0, 10, 12, 11, 0, 10, 14, 13, 0}, fs_absAnst, 5, 8);
    QCOMPARE(k.Stats.SpitzenMittel, 13.0);
    Rechne(k, {0, 0, 0, 0, 10}, fs_absAnst, 5, 4);
    QCOMPARE(k.Stats.SpitzenMittel, -1.0);
  }

  void relativeFactorBelowOne()
  {
    TKanal k("X", 'B');
    // 10→8 passes because 8 > 10 · 0.5. The later 8→8 steps also pass the test, but there is no
    // fall to re-arm.
    Rechne(k, {10, 8, 8, 8, 8}, fs_relAnst, 0.5, 4);
    QCOMPARE(Markiert(k), 1);
    QVERIFY(k.Stats.Flanken[1]);
  }

  void flatRangeKeepsEdgeFigures()
  {
    TKanal k("X", 'B');
    // The first run sets the marks, the rate and the peak mean of 10. The flat second run leaves
    // StatsGueltig false and all three figures untouched.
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
    // A time step of 1e-11 days leaves the rate at its old value of 42, while the mark is still
    // set.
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
    // The seed depends on the row, so each row gets different noise, repeatable from run to run.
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
    // The reference scan at threshold 14 starts here: an edge is a crossing from below 14 to above
    // it.
    std::vector<bool> marken(size_t(breite), false);
    double prev = v[size_t(von)];
    bool armed = true;
    int64_t kanten = 0;
    for (int i = von + 1; i <= bis; ++i) {
      const double cur = v[size_t(i)];
      if (cur < prev) armed = true;
      if (armed && prev < 14 && cur > 14) {
        // nearbyint in the default rounding mode rounds halves to even, as columnsHalvesToEven
        // expects.
        const double p = std::nearbyint(double(i - von) / double(bis - von) * breite);
        if (p >= 0 && p < breite) {
          marken[size_t(p)] = true;
          ++kanten;
        }
        armed = false;
      }
      prev = cur;
    }
    // Guards against noise that would give too few edges for the comparison to mean anything.
    QVERIFY(kanten > anzahl / 20);
    QCOMPARE(k.Stats.Flanken, marken);
    // Edges divided by the range in days times 24, that is, edges per hour.
    QCOMPARE(k.Stats.FlankenRate, double(kanten) / ((bis - von) * Sekunde * 24));
  }

  // Every criterion over noise (an edge every few samples), over long flat stretches with rare
  // bursts (blocks without an edge, bursts across a block's start or end), over a step, a dip
  // and a step, and over noise with missing values (NaN): marks, rate and peaks as the plain
  // scan sample by sample gives them, for a range from the log's start and one inside it.
  void scanMatchesPlainScan_data()
  {
    QTest::addColumn<int>("art");
    QTest::addColumn<double>("schwelle");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("von");
    const struct { int art; double schwelle; const char* name; } kriterien[] = {
        {fs_absAnst, 4.0, "abs"}, {fs_relAnst, 1.3, "rel"}, {fs_relAnst, 0.8, "rel, also falls"},
        {fs_steigung, 3.7, "slope"}, {fs_steigung, 0.0, "slope 0"}, {fs_schwelle, 14.0, "threshold"}};
    const char* signale[] = {"noise", "rare bursts", "step, dip, step", "noise with NaN"};
    for (const auto& k : kriterien)
      for (int signal : {0, 1, 2, 3})
        for (int von : {0, 777})
          QTest::newRow((std::string(k.name) + ", " + signale[signal] + ", from " +
                         std::to_string(von)).c_str())
              << k.art << k.schwelle << signal << von;
    // Signal 4 is handled by none of the branches below: it is 70 samples of plain noise without
    // NaN.
    QTest::newRow("threshold, noise, 70 samples") << int(fs_schwelle) << 12.0 << 4 << 0;
  }
  void scanMatchesPlainScan()
  {
    QFETCH(int, art);
    QFETCH(double, schwelle);
    QFETCH(int, signal);
    QFETCH(int, von);
    std::mt19937 zufall(uint32_t(art * 7 + signal));
    std::normal_distribution<float> rauschen(12, 3);
    // The step signal has 5000 samples and signal 4 has 70; every other signal has 100003, enough
    // to span many 4096-sample blocks.
    std::vector<float> v(signal == 2 ? 5000 : signal == 4 ? 70 : 100003);
    for (size_t i = 0; i < v.size(); ++i) {
      if (signal == 2) {
        // An edge, blocks without a fall, one dip that alone re-arms, then the second edge.
        v[i] = i < 900 ? 0.0f : i < 3000 ? (i == 1800 ? 19.0f : 20.0f) : 40.0f;
        continue;
      }
      const bool selten = signal == 1;
      const size_t b = i % 4096;
      // With rare bursts, a sample is noise only in the first 3 samples of each 4096-sample block,
      // in samples 509 to 514, and in every block whose index mod 5 is 2; elsewhere it is a flat
      // 10.
      const bool laut = !selten || b < 3 || (b >= 509 && b < 515) || (i / 4096) % 5 == 2;
      v[i] = laut ? rauschen(zufall) : 10.0f;
      // Any comparison with NaN is false, so in this scan a NaN neither passes a test nor re-arms.
      if (signal == 3 && i % 97 < 2) v[i] = std::numeric_limits<float>::quiet_NaN();
    }
    const double schritt = Sekunde;
    const int breite = 1500;
    TKanal k("X", 'B');
    k.Werte = v;
    k.Marken.assign(v.size(), 0);
    k.StatParams.Von = von;
    k.StatParams.Bis = static_cast<int32_t>(v.size()) - 1;
    k.StatParams.Breite = breite;
    k.StatParams.Art = TFlankenSchwellenArt(art);
    k.StatParams.Schwelle = schwelle;
    k.Zeitschritt = schritt;
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);

    auto test = [&](double a, double b) {
      switch (art) {
        case fs_absAnst: return b - a > schwelle;
        case fs_relAnst: return b > a * schwelle;
        // The slope is per second: the rise divided by the step converted from days to seconds.
        case fs_steigung: return (b - a) / (schritt * 3600 * 24) > schwelle;
        default: return a < schwelle && b > schwelle;
      }
    };
    const int bis = int(v.size()) - 1;
    std::vector<bool> marken(size_t(breite), false);
    // prevPrev starts equal to prev, so a peak right at the first step is still seen.
    double prev = v[size_t(von)], prevPrev = prev, spitzen = 0;
    bool armed = true, inEdge = false;
    int64_t kanten = 0, spitzenZahl = 0;
    for (int i = von + 1; i <= bis; ++i) {
      const double cur = v[size_t(i)];
      if (cur < prev) armed = true;
      if (armed && test(prev, cur)) {
        const double p = std::nearbyint(double(i - von) / double(bis - von) * breite);
        if (p >= 0 && p < breite) {
          marken[size_t(p)] = true;
          ++kanten;
        }
        armed = false;
        inEdge = true;
      }
      // The first local maximum after an edge, where the sample is not below the one before it and
      // the next one falls, counts once as that edge's peak.
      if (inEdge && prevPrev <= prev && cur < prev) {
        ++spitzenZahl;
        spitzen += prev;
        inEdge = false;
      }
      prevPrev = prev;
      prev = cur;
    }
    // Guards that each signal produced edges at all: the step signal needs at least 1, the
    // 70-sample row 3, and the others 20.
    QVERIFY(kanten >= (signal == 2 ? 1 : signal == 4 ? 3 : 20));
    QCOMPARE(k.Stats.Flanken, marken);
    QCOMPARE(k.Stats.FlankenRate, double(kanten) / ((bis - von) * schritt * 24));
    QCOMPARE(k.Stats.SpitzenMittel, spitzen / double(spitzenZahl));
  }

  void noColumns()
  {
    TKanal k("X", 'B');
    // Zero columns, and in the next call negative ones: the statistics stay valid, with no marks
    // and a rate of 0.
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
