/*
 * Exercises the multipoint data set: its defaults, relative values taken against an average,
 * maximum or minimum reference, how out-of-range indices are dropped, scaling, the change stamp,
 * number formatting and the colour scale built from three thresholds. Satz fills values from index
 * 0 and sets the point count to how many were given, while NanoTesla sets the thresholds 20, 100
 * and 500. Each data-driven slot pairs with a _data table of the same name, which QFETCH reads row
 * by row.
 */
#include <QtTest>
#include <cmath>

#include "mpdataset.h"

Q_DECLARE_METATYPE(TMPDSRelMode)

namespace {
// Only the first Punktzahl values count as points, so Satz sets the count after filling; the unit
// code defaults to 'B'.
TMPDataSet Satz(std::initializer_list<double> werte, char code = 'B')
{
  TMPDataSet ds;
  int i = 0;
  for (double w : werte) ds.SetWert(i++, w);
  ds.Punktzahl = i;
  ds.EinheitCode = code;
  return ds;
}

TMPDataSet NanoTesla()
{
  TMPDataSet ds;
  ds.SetSchwelle(1, 20);
  ds.SetSchwelle(2, 100);
  ds.SetSchwelle(3, 500);
  return ds;
}
}  // namespace

class TestMPDataSet : public QObject {
  Q_OBJECT
 private slots:
  void afterConstruction()
  {
    TMPDataSet ds;
    QCOMPARE(ds.Punktzahl, 0);
    QCOMPARE(ds.EinheitCode, '\0');
    QVERIFY(ds.Bezeichnung.empty());
    QCOMPARE(ds.GetRelModus(), mpdsr_abs);
    // Threshold indices run from 1 to 3. colourWithoutThresholds relies on these defaults of 0, 1
    // and 2 when it zeroes only the last two.
    QCOMPARE(ds.Schwelle(1), 0.0);
    QCOMPARE(ds.Schwelle(2), 1.0);
    QCOMPARE(ds.Schwelle(3), 2.0);
    for (int i = 0; i < MPMaxPunkte; ++i) QCOMPARE(ds.Wert(i), 0.0);
  }

  void relativeValues_data()
  {
    QTest::addColumn<TMPDSRelMode>("modus");
    QTest::addColumn<QList<double>>("erwartet");
    // For the values 1, 2, 6 the mean is 3, the maximum 6 and the minimum 1. RelWert subtracts
    // that reference, so avg gives 1-3 = -2, 2-3 = -1 and 6-3 = 3.
    QTest::newRow("abs") << mpdsr_abs << QList<double>{1, 2, 6};
    QTest::newRow("avg") << mpdsr_avg << QList<double>{-2, -1, 3};
    QTest::newRow("max") << mpdsr_max << QList<double>{-5, -4, 0};
    QTest::newRow("min") << mpdsr_min << QList<double>{0, 1, 5};
  }
  void relativeValues()
  {
    QFETCH(TMPDSRelMode, modus);
    QFETCH(QList<double>, erwartet);
    TMPDataSet ds = Satz({1, 2, 6});
    ds.SetWert(5, 1000);  // beyond Punktzahl: takes no part
    ds.SetRelModus(modus);
    QCOMPARE(ds.GetRelModus(), modus);
    for (int i = 0; i < 3; ++i) QCOMPARE(ds.RelWert(i), erwartet[i]);
  }

  void relativeWithoutPoints()
  {
    // No points: the reference is 0 in every mode instead of 0/0.
    TMPDataSet ds;
    ds.SetWert(0, 7);
    for (auto m : {mpdsr_avg, mpdsr_max, mpdsr_min}) {
      ds.SetRelModus(m);
      QCOMPARE(ds.Referenz(), 0.0);
      QCOMPARE(ds.RelWert(0), 7.0);
    }
    // A point count beyond the array is held to it.
    ds.Punktzahl = 50;
    ds.SetRelModus(mpdsr_avg);
    // The average runs over the ten slots of the array: 7 plus nine zeros, divided by 10, is 0.7.
    QCOMPARE(ds.Referenz(), 0.7);
    // Index 10 lies outside, so Wert reads 0 there, yet RelWert still subtracts the reference.
    QCOMPARE(ds.RelWert(10), 0.0 - 0.7);
  }

  void indicesOutsideAreIgnored()
  {
    TMPDataSet ds;
    // Ignored writes must not move Stand either, which is checked at the end.
    const uint64_t stand = ds.Stand();
    ds.SetWert(-1, 5);
    ds.SetWert(10, 5);
    ds.SetSchwelle(0, 9);
    ds.SetSchwelle(4, 9);
    QCOMPARE(ds.Wert(-1), 0.0);
    QCOMPARE(ds.Wert(10), 0.0);
    QCOMPARE(ds.Schwelle(1), 0.0);
    QCOMPARE(ds.Schwelle(3), 2.0);
    QCOMPARE(ds.Stand(), stand);
  }

  void scaling()
  {
    TMPDataSet ds = Satz({150, 250, 50, 10});
    // Lowering the count to 3 leaves index 3 outside, so scaling skips it while all three
    // thresholds are scaled.
    ds.Punktzahl = 3;
    ds.SetSchwelle(1, 20);
    ds.SetSchwelle(2, 100);
    ds.SetSchwelle(3, 500);
    ds.Skalieren(0.01);
    QCOMPARE(ds.Wert(0), 1.5);
    QCOMPARE(ds.Wert(1), 2.5);
    QCOMPARE(ds.Wert(2), 0.5);
    QCOMPARE(ds.Wert(3), 10.0);  // not a point of this set
    QCOMPARE(ds.Schwelle(1), 0.2);
    QCOMPARE(ds.Schwelle(2), 1.0);
    QCOMPARE(ds.Schwelle(3), 5.0);
  }

  void everyChangeMovesTheState()
  {
    TMPDataSet a, b;
    // Even two untouched sets carry different stamps, and each change must yield a stamp not
    // shared with b. A stamp is therefore compared across sets and not only over time.
    QVERIFY(a.Stand() != b.Stand());
    auto aendert = [&](auto f) {
      const uint64_t vorher = a.Stand();
      f();
      return a.Stand() != vorher && a.Stand() != b.Stand();
    };
    QVERIFY(aendert([&] { a.SetWert(0, 1); }));
    QVERIFY(aendert([&] { a.SetRelModus(mpdsr_max); }));
    QVERIFY(aendert([&] { a.SetSchwelle(2, 3); }));
    QVERIFY(aendert([&] { a.Skalieren(2); }));
    // Reading does not.
    const uint64_t s = a.Stand();
    a.RelWert(0);
    a.WertFarbe(3);
    a.FormatWert(3);
    QCOMPARE(a.Stand(), s);
  }

  void formatWert_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("punkt");
    QTest::addColumn<QString>("komma");
    // FormatWert rounds to at most three decimals and drops trailing zeros. From 1000 up, positive
    // values lose their decimals, with a half rounded to the even neighbour, while -1500.25 keeps
    // its decimals. The second argument only swaps the decimal separator.
    QTest::newRow("1000 by the pattern") << 1000.0 << "1000"
                                         << "1000";
    QTest::newRow("1000.4 rounded") << 1000.4 << "1000"
                                    << "1000";
    QTest::newRow("half to even down") << 1000.5 << "1000"
                                       << "1000";
    QTest::newRow("half to even up") << 1001.5 << "1002"
                                     << "1002";
    QTest::newRow("three decimals") << 0.12345 << "0.123"
                                    << "0,123";
    QTest::newRow("no trailing zeros") << 2.5 << "2.5"
                                       << "2,5";
    QTest::newRow("just below 1000") << 999.9996 << "1000"
                                     << "1000";
    QTest::newRow("negative") << -2.0 << "-2"
                              << "-2";
    QTest::newRow("negative large keeps decimals") << -1500.25 << "-1500.25"
                                                   << "-1500,25";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    QTest::newRow("huge") << 1e20 << "100000000000000000000"
                          << "100000000000000000000";
  }
  void formatWert()
  {
    QFETCH(double, x);
    QFETCH(QString, punkt);
    QFETCH(QString, komma);
    TMPDataSet ds;
    QCOMPARE(QString::fromStdString(ds.FormatWert(x)), punkt);
    QCOMPARE(QString::fromStdString(ds.FormatWert(x, ',')), komma);
  }

  void colourScale_data()
  {
    QTest::addColumn<double>("wert");
    QTest::addColumn<uint>("farbe");
    // Thresholds 20/100/500: A 10, B 14.14, C 44.72, D 223.6, E 2500.
    QTest::newRow("5 below A") << 5.0 << 0x007F00u;
    QTest::newRow("A") << 10.0 << 0x007F00u;
    QTest::newRow("12 between A and B") << 12.0 << 0x00C200u;
    QTest::newRow("15 between B and T1") << 15.0 << 0x00FF1Du;
    QTest::newRow("T1") << 20.0 << 0x00FFAAu;
    QTest::newRow("30 between T1 and C") << 30.0 << 0x00FFD5u;
    QTest::newRow("C") << std::sqrt(2000.0) << 0x00FFFFu;
    QTest::newRow("T2") << 100.0 << 0x00D5FFu;
    QTest::newRow("300 between D and T3") << 300.0 << 0x2E00FFu;
    QTest::newRow("T3") << 500.0 << 0x7F00FFu;
    QTest::newRow("1000 between T3 and E") << 1000.0 << 0xB600C8u;
    QTest::newRow("E") << 2500.0 << 0xFF007Fu;
    QTest::newRow("3000 above E") << 3000.0 << 0xFF007Fu;
    // Negative values are placed by their magnitude, infinity takes the top colour and NaN the
    // neutral MPFarbeOhneSkala.
    QTest::newRow("negative by magnitude") << -500.0 << 0x7F00FFu;
    QTest::newRow("infinite") << HUGE_VAL << 0xFF007Fu;
    QTest::newRow("not a number") << std::nan("") << MPFarbeOhneSkala;
  }
  void colourScale()
  {
    QFETCH(double, wert);
    QFETCH(uint, farbe);
    TMPDataSet ds = NanoTesla();
    // WertFarbe and the scale object returned by Farbskala must agree on every row.
    QCOMPARE(uint(ds.WertFarbe(wert)), farbe);
    QCOMPARE(uint(ds.Farbskala().Farbe(wert)), farbe);
  }

  void colourScaleTinyBoundsDoNotBlend()
  {
    // A = 0.00075 lies below 0.001: the blend from A to B stays at its first colour.
    TMPDataSet ds;
    ds.SetSchwelle(1, 0.0015);
    ds.SetSchwelle(2, 0.003);
    ds.SetSchwelle(3, 0.006);
    // 0.001 lies between A and B, yet it gets the colour of A.
    QCOMPARE(uint(ds.WertFarbe(0.001)), 0x007F00u);
    QCOMPARE(uint(ds.WertFarbe(0.0015)), 0x00FFAAu);
  }

  void colourWithoutThresholds()
  {
    // All thresholds 0: one neutral colour for every value.
    TMPDataSet ds;
    // Threshold 1 is 0 from construction, so zeroing 2 and 3 leaves all three at 0.
    ds.SetSchwelle(2, 0);
    ds.SetSchwelle(3, 0);
    for (double v : {0.0, 1e-9, 5.0, -5.0, 1e9}) QCOMPARE(uint(ds.WertFarbe(v)), MPFarbeOhneSkala);
  }
};

QTEST_GUILESS_MAIN(TestMPDataSet)
#include "tst_mpdataset.moc"
