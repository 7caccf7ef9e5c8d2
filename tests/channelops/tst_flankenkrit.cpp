/*
 * Tests the edge criterion helpers: the default value for each kind of criterion, the number of
 * decimals and the unit label for a unit and kind, rounding to those decimals, and setting the
 * criterion on one channel or on all channels with a backup that restores every channel. The last
 * test builds a three-channel measurement with the helpers from messung_helfer.h.
 */
#include <QtTest>

#include "flankenkrit.h"
#include "messung_helfer.h"

class TestFlankenkrit : public QObject {
  Q_OBJECT
 private slots:
  void defaults_data()
  {
    QTest::addColumn<int>("art");
    QTest::addColumn<double>("vorgabe");
    QTest::newRow("absolute increment") << int(fs_absAnst) << 3.0;
    QTest::newRow("relative increment") << int(fs_relAnst) << 2.0;
    QTest::newRow("slope") << int(fs_steigung) << 5000.0;
    QTest::newRow("absolute threshold") << int(fs_schwelle) << 13.0;
  }
  void defaults()
  {
    QFETCH(int, art);
    QFETCH(double, vorgabe);
    // All four kinds are called with the same arguments, so only the kind decides the value.
    QCOMPARE(FlKritVorgabe(art, 10, 3), vorgabe);
  }

  void decimalsAndUnit_data()
  {
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("dezimalen");
    QTest::addColumn<QString>("label");
    QTest::newRow("nT increment") << "nT" << int(fs_absAnst) << 0 << "nT";
    QTest::newRow("nT slope") << "nT" << int(fs_steigung) << 0 << "nT/s";
    QTest::newRow("nT threshold") << "nT" << int(fs_schwelle) << 0 << "nT";
    QTest::newRow("nT factor") << "nT" << int(fs_relAnst) << 1 << "";
    QTest::newRow("mG increment") << "mG" << int(fs_absAnst) << 1 << "mG";
    QTest::newRow("V/m threshold") << "V/m" << int(fs_schwelle) << 1 << "V/m";
  }
  void decimalsAndUnit()
  {
    QFETCH(QString, einheit);
    QFETCH(int, art);
    QFETCH(int, dezimalen);
    QFETCH(QString, label);
    // A relative increment is a factor with no unit and one decimal; in nT the other kinds use
    // whole numbers, and in mG and V/m they use one decimal.
    QCOMPARE(FlKritDezimalen(einheit.toStdString(), art), dezimalen);
    QCOMPARE(QString::fromStdString(FlKritEinheitText(einheit.toStdString(), art)), label);
  }

  void quantise_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("dezimalen");
    QTest::addColumn<double>("q");
    QTest::newRow("whole") << 12.6 << 0 << 13.0;
    // Ties go to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
    QTest::newRow("half to even down") << 12.5 << 0 << 12.0;
    QTest::newRow("half to even up") << 13.5 << 0 << 14.0;
    // Ties at the given decimal also go to even: 2.25 gives 2.2.
    QTest::newRow("tenths") << 2.25 << 1 << 2.2;
    QTest::newRow("tenths up") << 0.37 << 1 << 0.4;
    // A huge value comes back unchanged.
    QTest::newRow("huge stays") << 1e99 << 1 << 1e99;
  }
  void quantise()
  {
    QFETCH(double, x);
    QFETCH(int, dezimalen);
    QFETCH(double, q);
    QCOMPARE(FlKritQuantisieren(x, dezimalen), q);
  }

  void setOneOrAllAndRestore()
  {
    TMessung m(1);
    SetzeZeiten(m, 2);
    for (const char* n : {"A", "B", "C"}) NeuerKanal(m, n, 'B', {1});
    // A field other than the criterion, used to check that restoring brings back every field.
    m.Kanal(2)->StatParams.Von = 7;
    // The backup is taken before any change, one entry per channel.
    const auto sicherung = KriterienSichern(m);
    FlankenkritSetzen(m, 1, false, fs_steigung, 40);
    QCOMPARE(m.Kanal(1)->StatParams.Art, fs_steigung);
    QCOMPARE(m.Kanal(1)->StatParams.Schwelle, 40.0);
    // Setting only channel 1 leaves channel 0 at -1.
    QCOMPARE(m.Kanal(0)->StatParams.Schwelle, -1.0);
    QVERIFY(m.Geaendert);
    // true sets every channel.
    FlankenkritSetzen(m, 1, true, fs_relAnst, 2);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(m.Kanal(i)->StatParams.Art, fs_relAnst);
      QCOMPARE(m.Kanal(i)->StatParams.Schwelle, 2.0);
    }
    FlankenkritSetzen(m, 1, true, -1, 5);  // no criterion chosen: nothing
    QCOMPARE(m.Kanal(0)->StatParams.Schwelle, 2.0);
    KriterienWiederherstellen(m, sicherung);
    // After restoring, every channel's parameters equal its saved copy.
    for (int i = 0; i < 3; ++i) QVERIFY(m.Kanal(i)->StatParams == sicherung[size_t(i)]);
    QCOMPARE(m.Kanal(2)->StatParams.Von, 7);
  }
};

QTEST_MAIN(TestFlankenkrit)
#include "tst_flankenkrit.moc"
