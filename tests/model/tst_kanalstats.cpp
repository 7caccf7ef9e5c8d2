#include <QtTest>

#include <cmath>
#include <numeric>
#include <random>

#include "kanal.h"

namespace {
// A channel holding `werte`, its statistics range the whole of it.
void Fuelle(TKanal& k, const std::vector<float>& werte, int breite = 100)
{
  k.Werte = werte;
  k.Marken.assign(werte.size(), 0);
  k.StatParams.Von = 0;
  k.StatParams.Bis = static_cast<int32_t>(werte.size()) - 1;
  k.StatParams.Breite = breite;
  k.Zeitschritt = 1.0 / 86400;  // one sample per second
}

std::vector<float> Rampe(int n, float schritt = 1)
{
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(i * schritt);
  return v;
}
}  // namespace

class TestKanalstats : public QObject {
  Q_OBJECT
 private slots:
  void rampZeroToHundred()
  {
    TKanal k("X", 'B');
    Fuelle(k, Rampe(101));
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);
    QCOMPARE(k.Stats.Min, 0.0);
    QCOMPARE(k.Stats.Max, 100.0);
    QCOMPARE(k.Stats.Mittel, 50.0);
    QCOMPARE(k.Stats.Histo.size(), size_t(100));
    QCOMPARE(k.Stats.Klassenbreite, 1.0);
    QCOMPARE(k.Stats.StdAbw, std::sqrt(850.0));
    // Bin b holds the sample b; the maximum joins the last bin.
    QCOMPARE(k.Stats.Histo[0], 1);
    QCOMPARE(k.Stats.Histo[98], 1);
    QCOMPARE(k.Stats.Histo[99], 2);
    // T = 95 is reached in bin 94: the value is the upper edge of bin 93.
    QCOMPARE(k.Stats.P95, 94.0);
    QCOMPARE(k.Stats.Params, k.StatParams);
  }

  void binCount_data()
  {
    QTest::addColumn<float>("spanne");
    QTest::addColumn<int>("bins");
    QTest::newRow("0.5") << 0.5f << 10;
    QTest::newRow("9.4") << 9.4f << 10;
    QTest::newRow("10.5 halves to even") << 10.5f << 10;
    QTest::newRow("11.5 halves to even") << 11.5f << 12;
    QTest::newRow("399") << 399.f << 399;
    QTest::newRow("400 capped") << 400.f << 399;
    QTest::newRow("1000 capped") << 1000.f << 399;
  }
  void binCount()
  {
    QFETCH(float, spanne);
    QFETCH(int, bins);
    TKanal k("X", 'B');
    Fuelle(k, {0, spanne / 2, spanne});
    k.BerechneStats();
    QCOMPARE(int(k.Stats.Histo.size()), bins);
    QCOMPARE(k.Stats.Klassenbreite, double(spanne) / bins);
  }

  void flatRangeStopsEarly()
  {
    TKanal k("X", 'B');
    k.Stats.StdAbw = 123;
    k.Stats.P95 = 7;
    k.Stats.FlankenRate = 5;
    k.Stats.Flanken = {true};
    Fuelle(k, {1.0f, 1.005f, 1.002f});
    k.BerechneStats();
    QVERIFY(!k.StatsGueltig);
    QCOMPARE(k.Stats.Min, double(1.0f));
    QCOMPARE(k.Stats.Max, double(1.005f));
    QCOMPARE(k.Stats.Mittel, (double(1.0f) + double(1.005f) + double(1.002f)) / 3);
    QCOMPARE(k.Stats.Histo, std::vector<int32_t>(10, 0));
    QCOMPARE(k.Stats.StdAbw, 123.0);
    QCOMPARE(k.Stats.P95, 7.0);
    QCOMPARE(k.Stats.FlankenRate, 5.0);
    QCOMPARE(k.Stats.Flanken, std::vector<bool>{true});
    QCOMPARE(k.StatParams.Schwelle, -1.0);  // no automatic threshold either
    QVERIFY(k.Stats.Params != k.StatParams);  // the next UpdateStats tries again
  }

  void emptyOrInvalidRange_data()
  {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::newRow("Von = Bis") << 2 << 2;
    QTest::newRow("reversed") << 3 << 1;
    QTest::newRow("negative") << -1 << 3;
    QTest::newRow("past the end") << 0 << 5;
  }
  void emptyOrInvalidRange()
  {
    QFETCH(int, von);
    QFETCH(int, bis);
    TKanal k("X", 'B');
    Fuelle(k, {0, 10, 20, 30, 40});
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);
    const double mittel = k.Stats.Mittel;
    k.StatParams.Von = von;
    k.StatParams.Bis = bis;
    k.BerechneStats();
    QVERIFY(!k.StatsGueltig);
    QCOMPARE(k.Stats.Mittel, mittel);
    QVERIFY(k.Stats.Params != k.StatParams);
  }

  void automaticThreshold()
  {
    TKanal k("X", 'B');
    Fuelle(k, Rampe(101));
    k.BerechneStats();
    QCOMPARE(k.StatParams.Art, fs_schwelle);
    QCOMPARE(k.StatParams.Schwelle, 50.0 + std::sqrt(850.0));
    QCOMPARE(k.Stats.Params.Schwelle, k.StatParams.Schwelle);
    // The value stays when the range changes.
    k.StatParams.Von = 10;
    k.BerechneStats();
    QCOMPARE(k.StatParams.Schwelle, 50.0 + std::sqrt(850.0));
  }

  void updateStatsOnlyOnChange()
  {
    TKanal k("X", 'B');
    Fuelle(k, Rampe(101));
    k.UpdateStats();
    QCOMPARE(k.Stats.Max, 100.0);
    k.Werte[100] = 500;  // not seen: the parameters are unchanged
    k.UpdateStats();
    QCOMPARE(k.Stats.Max, 100.0);
    k.StatParams.Breite = 50;
    k.UpdateStats();
    QCOMPARE(k.Stats.Max, 500.0);
  }

  void percentileInLowestClass()
  {
    // 100 zeros and one 100: the running count reaches T = 95 in bin 0 already.
    std::vector<float> v(100, 0.0f);
    v.push_back(100);
    TKanal k("X", 'B');
    Fuelle(k, v);
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);
    QCOMPARE(k.Stats.P95, 0.95);
  }

  void percentileSkipsEmptyBins()
  {
    // Two clusters: 90 samples at 0, 11 at 100 → T = 95 is reached in the last bin; the empty
    // bins before it each give their middle, the last empty one (98) wins.
    std::vector<float> v(90, 0.0f);
    v.insert(v.end(), 11, 100.0f);
    TKanal k("X", 'B');
    Fuelle(k, v);
    k.BerechneStats();
    QCOMPARE(k.Stats.P95, 98.5);
  }

  // The histogram and the sums follow the plain formulas exactly, for short and long ranges
  // (the long ones take a faster way to the bins).
  void matchesPlainFormulas_data()
  {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("n");
    for (int n : {1000, 70000}) {
      const QByteArray l = QByteArray::number(n);
      QTest::newRow("integers, ties " + l) << 0 << n;
      QTest::newRow("random " + l) << 1 << n;
      QTest::newRow("negative and small " + l) << 2 << n;
      QTest::newRow("narrow range far from zero " + l) << 3 << n;
      // 13.4953508 lies exactly on the half between bins 3 and 4 of 10.0000038 .. 315.593201,
      // where k / span times the offset falls an ulp short of it.
      QTest::newRow("product one ulp off " + l) << 4 << n;
    }
  }
  void matchesPlainFormulas()
  {
    QFETCH(int, art);
    QFETCH(int, n);
    std::mt19937 zufall(art * 7 + n);
    std::vector<float> v(static_cast<size_t>(n));
    for (float& x : v) {
      switch (art) {
        case 0: x = float(zufall() % 1001) / 2; break;  // 0 .. 500 in halves: many exact ties
        case 1: x = std::uniform_real_distribution<float>(0, 1234.5f)(zufall); break;
        case 2: x = std::uniform_real_distribution<float>(-0.37f, 0.05f)(zufall); break;
        case 3: x = 100000.f + std::uniform_real_distribution<float>(0, 37)(zufall); break;
        default: x = std::uniform_real_distribution<float>(10.0000038f, 315.593201f)(zufall); break;
      }
    }
    if (art == 4) {
      v[0] = 10.0000038f;
      v[1] = 315.593201f;
      for (size_t j = 2; j < v.size(); j += 50) v[j] = 13.4953508f;
    }
    TKanal k("X", 'B');
    Fuelle(k, v);
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);

    double mn = v[0], mx = v[0], sum = v[0];
    for (size_t j = 1; j < v.size(); ++j) {
      sum += v[j];
      if (v[j] <= mn) mn = v[j];
      if (v[j] >= mx) mx = v[j];
    }
    const double mittel = sum / n;
    int kk = int(std::nearbyint(mx - mn));
    kk = std::clamp(kk, 10, 399);
    std::vector<int32_t> h(size_t(kk), 0);
    double s = 0;
    for (float x : v) {
      s += (x - mittel) * (x - mittel);
      int b = int(std::nearbyint(kk * (x - mn) / (mx - mn)));
      ++h[size_t(std::clamp(b, 0, kk - 1))];
    }
    QVERIFY(k.Stats.Min == mn && k.Stats.Max == mx);
    QVERIFY(k.Stats.Mittel == mittel);  // to the last bit
    QVERIFY(k.Stats.StdAbw == std::sqrt(s / n));
    QCOMPARE(k.Stats.Histo, h);
  }

  void negativeAndHugeValues()
  {
    TKanal k("X", 'B');
    Fuelle(k, {-3.4e38f, 0.f, 3.4e38f});
    k.BerechneStats();
    QVERIFY(k.StatsGueltig);
    QCOMPARE(k.Stats.Histo.size(), size_t(399));
    QCOMPARE(k.Stats.Histo[0], 1);
    QCOMPARE(k.Stats.Histo[398], 1);
    QCOMPARE(std::accumulate(k.Stats.Histo.begin(), k.Stats.Histo.end(), 0), 3);
    QVERIFY(std::isfinite(k.Stats.StdAbw));
  }
};

QTEST_APPLESS_MAIN(TestKanalstats)
#include "tst_kanalstats.moc"
