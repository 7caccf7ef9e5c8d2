/*
 * Tests the progress form and its time texts. The test replaces the clock Uhr with a lambda, so it
 * can set "now" itself. Update(0) takes the current time as the start, and later calls estimate
 * elapsed, remaining and total time and the end time from the fraction done. The progress bar is
 * set in thousandths. A clock that throws puts its message into the window title. LangeUhrzeit
 * gives a locale's long time format with the time zone left out.
 */
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimeZone>
#include <QtTest>

#include "fortschritt.h"
#include "sprache.h"

class TestFortschritt : public QObject {
  Q_OBJECT
 private slots:
  void init()
  {
    Sprache = l_en;
    // The C locale makes numbers like "10.0 Seconds" use a decimal point whatever the system
    // locale is.
    QLocale::setDefault(QLocale::c());
  }

  void vierSchritte()
  {
    const TDateTime start = EncodeDateTime({2024, 3, 1, 12, 0, 0, 0});
    TDateTime jetzt = start;
    TProgressForm f;
    f.Uhr = [&] { return jetzt; };
    QCOMPARE(f.Cschon->text(), QString("already"));
    QCOMPARE(f.Cfertigum->text(), QString("completed at"));
    f.Update(0);
    QCOMPARE(f.Startzeitpunkt, start);
    QCOMPARE(f.ProgressBar1->value(), 0);

    // TDateTime counts days, so 10 seconds is 10/86400. After 10 s at 0.25 done, the total is 40
    // s, 30 s remain, and it ends at 12:00:40.
    jetzt = start + 10 / 86400.0;
    f.Update(0.25);
    QCOMPARE(f.Lschon->text(), QString("10.0 Seconds"));
    QCOMPARE(f.Lnoch->text(), QString("30.0 Seconds"));
    QCOMPARE(f.Lges->text(), QString("40.0 Seconds"));
    QCOMPARE(f.Lfertig->text(), QString("12:00:40"));
    QCOMPARE(f.ProgressBar1->value(), 250);
    QCOMPARE(f.ProgressBar1->maximum(), 1000);

    jetzt = start + 600 / 86400.0;
    f.Update(0.1235);  // 123.5 goes to the even neighbour
    QCOMPARE(f.ProgressBar1->value(), 124);
    // 600 s at 0.1235 gives a total of about 4858 s, which is 80.97 minutes, shown as one hour 21
    // minutes.
    QCOMPARE(f.Lges->text(), QString("one hour 21 Minutes"));

    f.Update(0);  // starts the clock anew
    QCOMPARE(f.Startzeitpunkt, jetzt);
    QCOMPARE(f.ProgressBar1->value(), 0);
  }

  void fehlerInDerUeberschrift()
  {
    TProgressForm f;
    f.setWindowTitle("Loading");
    // The throwing clock checks that Update catches the failure instead of passing it on.
    f.Uhr = []() -> TDateTime { throw std::runtime_error("clock failed"); };
    f.Update(0.5);
    QCOMPARE(f.windowTitle(), QString("clock failed"));
  }

  void uhrzeitOhneZone_data()
  {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("C") << QLocale::c() << "18:05:09";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "18:05:09";
    // The locale's own long time with its zone taken out: newer locale data put a narrow
    // no-break space before "PM", older ones a blank.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime t(QDate(2024, 3, 1), QTime(18, 5, 9), QTimeZone::utc());
    // Format "t" gives just the zone text, which is then cut out of the long format.
    const QString zone = us.toString(t, QStringLiteral("t"));
    QVERIFY(!zone.isEmpty());
    QString lang = us.toString(t, us.timeFormat(QLocale::LongFormat));
    QVERIFY(lang.contains(zone));
    // trimmed drops the blank that was before the zone.
    lang = lang.remove(zone).trimmed();
    QVERIFY(lang.startsWith("6:05:09") && lang.endsWith(us.pmText()));
    QTest::newRow("en_US") << us << lang;
  }
  void uhrzeitOhneZone()
  {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // Every row's long format does contain a zone, so the test really exercises its removal.
    QVERIFY(locale.timeFormat(QLocale::LongFormat).contains('t'));
    QCOMPARE(LangeUhrzeit(EncodeDateTime({2024, 3, 1, 18, 5, 9, 0}), locale), text);
  }
};

QTEST_MAIN(TestFortschritt)
#include "tst_fortschritt.moc"
