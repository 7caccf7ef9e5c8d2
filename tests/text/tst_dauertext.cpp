#include <QtTest>

#include "dauertext.h"

class TestDauertext : public QObject {
  Q_OBJECT
 private slots:
  void texte_data()
  {
    QTest::addColumn<double>("sekunden");
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("text");
    QTest::newRow("90 s") << 90.0 << int(l_en) << "one minute 30.0 Seconds";
    QTest::newRow("400 s") << 400.0 << int(l_en) << "6 Minutes 40 Seconds";
    QTest::newRow("7200 s") << 7200.0 << int(l_en) << "2 Hours";
    QTest::newRow("45 s") << 45.0 << int(l_en) << "45.0 Seconds";
    QTest::newRow("25 hours") << 90000.0 << int(l_en) << "one day one hour";
    QTest::newRow("1 s") << 1.0 << int(l_en) << "one second";
    QTest::newRow("nothing") << 0.004 << int(l_en) << "";
    QTest::newRow("3 days 5 h") << (3 * 86400.0 + 5 * 3600) << int(l_en) << "3 Days 5 Hours";
    QTest::newRow("2 h 30 min") << 9000.0 << int(l_en) << "2 Hours 30 Minutes";
    QTest::newRow("german") << 90.0 << int(l_de) << "eine Minute 30.0 Sekunden";
    // A minor part that rounds up to a whole major unit carries into it.
    QTest::newRow("23 h 59.97 min") << 86398.0 << int(l_en) << "24 Hours";
    QTest::newRow("1 min 59.97 s") << 119.97 << int(l_en) << "2 Minutes";
    QTest::newRow("5 min 59.7 s") << 359.7 << int(l_en) << "6 Minutes";
    QTest::newRow("2 d 23 h 59 min 50 s") << (3 * 86400.0 - 10) << int(l_en) << "3 Days";
    QTest::newRow("other language") << 45.0 << int(l_anderes) << "45.0 Seconds";
  }
  void texte()
  {
    QFETCH(double, sekunden);
    QFETCH(int, sprache);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(DauerText(sekunden / 86400, TLanguage(sprache))), text);
  }

  void dezimaltrenner()
  {
    QCOMPARE(DauerText(12.5 / 86400, l_de, ','), std::string("12,5 Sekunden"));
  }

  void nichtEndlich()
  {
    QCOMPARE(DauerText(std::numeric_limits<double>::infinity(), l_en), std::string());
    QCOMPARE(DauerText(std::numeric_limits<double>::quiet_NaN(), l_en), std::string());
  }
};

QTEST_APPLESS_MAIN(TestDauertext)
#include "tst_dauertext.moc"
