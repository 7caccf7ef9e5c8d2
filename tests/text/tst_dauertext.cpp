/*
 * Checks two ways of writing a duration given in days: DauerText writes it in words in the chosen
 * language, and DauerSI writes it with unit symbols and tenths of a second. Each row states its
 * input in seconds, and the test divides by 86400 before the call. The rows fix which units
 * appear, when a rounded minor part carries into the major unit, which decimal separator is used,
 * and that infinite, NaN or huge input gives an empty text.
 */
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
    // 90 s gives one whole minute in words, with the remaining 30 s written to one decimal.
    QTest::newRow("90 s") << 90.0 << int(l_en) << "one minute 30.0 Seconds";
    QTest::newRow("400 s") << 400.0 << int(l_en) << "6 Minutes 40 Seconds";
    QTest::newRow("7200 s") << 7200.0 << int(l_en) << "2 Hours";
    QTest::newRow("45 s") << 45.0 << int(l_en) << "45.0 Seconds";
    QTest::newRow("25 hours") << 90000.0 << int(l_en) << "one day one hour";
    QTest::newRow("1 s") << 1.0 << int(l_en) << "one second";
    // 4 ms is below anything the text shows, so nothing at all is written.
    QTest::newRow("nothing") << 0.004 << int(l_en) << "";
    // Zero minutes and zero seconds leave no trace in the text.
    QTest::newRow("3 days 5 h") << (3 * 86400.0 + 5 * 3600) << int(l_en) << "3 Days 5 Hours";
    QTest::newRow("2 h 30 min") << 9000.0 << int(l_en) << "2 Hours 30 Minutes";
    QTest::newRow("german") << 90.0 << int(l_de) << "eine Minute 30.0 Sekunden";
    // A minor part that rounds up to a whole major unit carries into it.
    QTest::newRow("23 h 59.97 min") << 86398.0 << int(l_en) << "24 Hours";
    QTest::newRow("1 min 59.97 s") << 119.97 << int(l_en) << "2 Minutes";
    QTest::newRow("5 min 59.7 s") << 359.7 << int(l_en) << "6 Minutes";
    // 3 days less 10 s rounds up through minutes and hours into a third whole day.
    QTest::newRow("2 d 23 h 59 min 50 s") << (3 * 86400.0 - 10) << int(l_en) << "3 Days";
    // A language without words of its own falls back to the English text.
    QTest::newRow("other language") << 45.0 << int(l_anderes) << "45.0 Seconds";
  }
  void texte()
  {
    QFETCH(double, sekunden);
    QFETCH(int, sprache);
    QFETCH(QString, text);
    // The duration goes in as a fraction of a day: 90 s is 90/86400 days.
    QCOMPARE(QString::fromStdString(DauerText(sekunden / 86400, TLanguage(sprache))), text);
  }

  void dezimaltrenner()
  {
    // The optional third argument sets the decimal separator.
    QCOMPARE(DauerText(12.5 / 86400, l_de, ','), std::string("12,5 Sekunden"));
  }

  void si_data()
  {
    QTest::addColumn<double>("sekunden");
    QTest::addColumn<QString>("text");
    // 41.36 s shows as 41.3, not 41.4, because the tenths are cut off.
    QTest::newRow("truncated, not rounded") << (5 * 3600 + 59 * 60 + 41.36) << "5 h 59 min 41.3 s";
    QTest::newRow("just under a minute") << 59.99 << "59.9 s";
    QTest::newRow("a minute") << 60.0 << "1 min 0.0 s";
    QTest::newRow("an hour") << 3600.0 << "1 h 0 min 0.0 s";
    QTest::newRow("zeros inside") << (2 * 86400 + 5.0) << "2 d 0 h 0 min 5.0 s";
    QTest::newRow("every unit") << 90061.5 << "1 d 1 h 1 min 1.5 s";
    QTest::newRow("nothing") << 0.0 << "0.0 s";
    QTest::newRow("a tenth") << 0.1 << "0.1 s";
    QTest::newRow("backwards") << -2.5 << "-2.5 s";
    // -0.05 s is cut to zero tenths, and zero keeps no minus sign.
    QTest::newRow("less than a tenth backwards") << -0.05 << "0.0 s";
  }
  void si()
  {
    QFETCH(double, sekunden);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(DauerSI(sekunden / 86400)), text);
  }

  // Spans of times 0.1 s apart, as a log holds them, keep every tenth.
  void siZehntelEinesLogs()
  {
    // t0 is 10:00:00 on one day, and t1 runs up to 199.9 s later in steps of a tenth, as
    // consecutive log times would.
    const double t0 = 45356 + 36000.0 / 86400;
    for (int i = 0; i < 2000; ++i) {
      const double t1 = 45356 + (36000.0 + i / 10.0) / 86400;
      // Expected text for i tenths: i = 1234 gives 1234/600 = 2 min, 123 % 60 = 3 and 1234 % 10 =
      // 4, so "2 min 3,4 s".
      const std::string erwartet = (i >= 600 ? std::to_string(i / 600) + " min " : "") +
                                   std::to_string(i / 10 % 60) + "," + std::to_string(i % 10) +
                                   " s";
      // The difference of two large day counts lands each value right on a tenth, where cutting
      // off could lose one.
      QCOMPARE(DauerSI(t1 - t0, ','), erwartet);
    }
    QCOMPARE(DauerSI(std::numeric_limits<double>::infinity()), std::string());
    QCOMPARE(DauerSI(std::numeric_limits<double>::quiet_NaN()), std::string());
    // 1e300 days is too large to write and gives an empty string, as infinity and NaN do.
    QCOMPARE(DauerSI(1e300), std::string());
  }

  void nichtEndlich()
  {
    QCOMPARE(DauerText(std::numeric_limits<double>::infinity(), l_en), std::string());
    QCOMPARE(DauerText(std::numeric_limits<double>::quiet_NaN(), l_en), std::string());
  }
};

QTEST_APPLESS_MAIN(TestDauertext)
#include "tst_dauertext.moc"
