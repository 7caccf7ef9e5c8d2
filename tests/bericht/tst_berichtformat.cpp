/*
 * Checks that the report writes shares, dates, time ranges, guide values and integers in the
 * report's chosen language rather than in the process's locale. Each test builds a TBerichtSprache
 * for its row's language and then calls the formatting functions. Those functions take no language
 * argument, so the language can reach them only through that object while it is in scope.
 */
#include <QtTest>

#include "berichtformat.h"
#include "berichtsprache.h"

// The report's numbers and dates in its language, whatever the system's locale.
class TestBerichtFormat : public QObject {
  Q_OBJECT
 private slots:
  // A share is never shown as empty or full when it is not.
  void percent_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<double>("prozent");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << int(l_en) << 0.0 << "0 %";
    QTest::newRow("one sample in a million") << int(l_en) << 1e-4 << "< 0.1 %";
    // 0.0499 would round to 0.0 at one decimal, but a share above zero is shown as below the
    // smallest step instead.
    QTest::newRow("just below a tenth") << int(l_en) << 0.0499 << "< 0.1 %";
    QTest::newRow("a tenth") << int(l_en) << 0.1 << "0.1 %";
    QTest::newRow("a third") << int(l_en) << 100.0 / 3 << "33.3 %";
    QTest::newRow("a third, de") << int(l_de) << 100.0 / 3 << "33,3 %";
    QTest::newRow("a third, fr") << int(l_fr) << 100.0 / 3 << "33,3 %";
    QTest::newRow("all but one in a thousand") << int(l_en) << 99.9 << "99.9 %";
    // 99.9999 would round to 100,0, yet it is not all, so it is shown as above 99,9.
    QTest::newRow("all but one in a million") << int(l_de) << 99.9999 << "> 99,9 %";
    QTest::newRow("all") << int(l_en) << 100.0 << "100 %";
  }
  void percent()
  {
    QFETCH(int, sprache);
    QFETCH(double, prozent);
    QFETCH(QString, text);
    const TBerichtSprache s{TLanguage(sprache)};
    QCOMPARE(Prozent(prozent), text);
  }

  // Four-digit years where the locale's short date has two; no zone left of the long time.
  void dates_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("datumZeit");
    QTest::addColumn<QString>("mitTag");
    QTest::addColumn<QString>("stunden");
    QTest::newRow("de") << int(l_de) << "05.03.2024 07:08:09" << "Di., 05.03.2024 07:08:09" << "22:00\u201306:30";
    QTest::newRow("en") << int(l_en) << "05/03/2024 07:08:09" << "Tue, 05/03/2024 07:08:09" << "22:00\u201306:30";
    QTest::newRow("fr") << int(l_fr) << "05/03/2024 07:08:09" << "mar., 05/03/2024 07:08:09" << "22:00\u201306:30";
    QTest::newRow("es") << int(l_es) << "5/3/2024 7:08:09" << "mar, 5/3/2024 7:08:09" << "22:00\u20136:30";
  }
  void dates()
  {
    QFETCH(int, sprache);
    QFETCH(QString, datumZeit);
    QFETCH(QString, mitTag);
    QFETCH(QString, stunden);
    // US English is made the default before formatting, and the rows still expect the day before
    // the month, so the results cannot come from the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TBerichtSprache s{TLanguage(sprache)};
    // 5 March 2024 was a Tuesday, which gives the Di., Tue, mar. and mar prefixes expected above.
    const TDateTime t = EncodeDateTime({2024, 3, 5, 7, 8, 9, 0});
    QCOMPARE(BerichtDatumZeit(t), datumZeit);
    QCOMPARE(BerichtTagDatumZeit(t), mitTag);
    // The range runs over midnight and is written with an en dash; Spanish drops the hour's
    // leading zero, giving 6:30.
    QCOMPARE(StundenBereich(*LiesStunden("22:00-06:30")), stunden);
    QVERIFY(BerichtZeitpunkt(QDateTime(QDate(2026, 12, 17), QTime(6, 3))).contains("2026"));
  }

  void guideValues()
  {
    const TBerichtSprache s{l_de};
    // Richtwert leaves out trailing zeros and puts no thousands separator into 1000, unlike
    // Ganzzahl, which groups 21600 as 21.600.
    QCOMPARE(Richtwert(20), QString("20"));
    QCOMPARE(Richtwert(0.3), QString("0,3"));
    QCOMPARE(Richtwert(1000), QString("1000"));
    QCOMPARE(Ganzzahl(21600), QString("21.600"));
  }
};

QTEST_MAIN(TestBerichtFormat)
#include "tst_berichtformat.moc"
