/*
 * Data-driven Qt tests for three number and time helpers. XMLDateToDateTime turns an XML time text
 * into a TDateTime, or throws EConvertError. LeseZahl reads a decimal text into a double and gives
 * 0 for anything it cannot read. ZahlText prints a double rounded to 15 significant digits and
 * never uses an exponent. Each _data slot fills a table, and QtTest feeds its rows one at a time,
 * through QFETCH, to the slot of the same name.
 */
#include <QtTest>

#include "gpszahlen.h"
#include "zahlformat.h"

class TestGPSZahlen : public QObject {
  Q_OBJECT

 private slots:
  // Every row holds the same instant, 10:22:33 on 14 May 2012, written four ways: with a Z, with a
  // blank instead of T, with a fraction and a zone offset, and wrapped in line feeds and blanks.
  void xmlZeit_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("Z") << "2012-05-14T10:22:33Z";
    QTest::newRow("blank") << "2012-05-14 10:22:33";
    QTest::newRow("fraction and zone") << "2012-05-14T10:22:33.750+02:00";
    QTest::newRow("layout around") << "\n      2012-05-14T10:22:33Z\n    ";
  }
  void xmlZeit()
  {
    QFETCH(QString, text);
    // Every form must give this value with zero milliseconds, so neither the .750 fraction nor the
    // +02:00 offset changes the result.
    QCOMPARE(XMLDateToDateTime(text.toStdString()), EncodeDateTime({2012, 5, 14, 10, 22, 33, 0}));
  }

  // An empty text is not an error; it yields 0.0.
  void xmlZeitLeer() { QCOMPARE(XMLDateToDateTime(""), 0.0); }

  // Each row pairs a bad text with a piece of the expected message: a date without a time, a month
  // or an hour out of range, an empty field between two dashes, a year too large for an integer,
  // and plain words.
  void xmlZeitFehler_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grund");
    QTest::newRow("date only") << "2012-05-14"
                               << "year, month, day";
    QTest::newRow("month 13") << "2012-13-14T10:22:33Z"
                              << "Invalid date";
    QTest::newRow("hour 25") << "2012-05-14T25:22:33Z"
                             << "Invalid time";
    QTest::newRow("empty value") << "2012--05-14T10:22:33"
                                 << "invalid integer";
    QTest::newRow("huge year") << "99999999999-05-14T10:22:33"
                               << "invalid integer";
    QTest::newRow("words") << "yesterday"
                           << "invalid integer";
  }
  void xmlZeitFehler()
  {
    QFETCH(QString, text);
    QFETCH(QString, grund);
    try {
      XMLDateToDateTime(text.toStdString());
      // Reached only when nothing was thrown; an exception of another type leaves the slot
      // uncaught.
      QFAIL("no error");
    } catch (const EConvertError& e) {
      const QString m = QString::fromStdString(e.what());
      // The message must start with the function name, contain the reason, and end with a line
      // feed followed by the unchanged input.
      QVERIFY2(m.startsWith("XMLDateToDateTime: "), qPrintable(m));
      QVERIFY2(m.contains(grund), qPrintable(m));
      QVERIFY2(m.endsWith("\n" + text), qPrintable(m));
    }
  }

  // Point and comma both serve as the decimal separator, and surrounding blanks and a leading sign
  // are accepted; any text that is not one whole number, the empty one included, reads as 0.
  void leseZahl_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::newRow("point") << "48.1234" << 48.1234;
    QTest::newRow("comma") << "48,1234" << 48.1234;
    QTest::newRow("negative, blanks") << "  -7.5 " << -7.5;
    QTest::newRow("plus") << "+11.25" << 11.25;
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("inner minus") << "5-3" << 0.0;
    QTest::newRow("minus only") << "-" << 0.0;
  }
  void leseZahl()
  {
    QFETCH(QString, text);
    QFETCH(double, wert);
    QCOMPARE(LeseZahl(text.toStdString()), wert);
  }

  // Minus zero and NaN both print as 0, and the 15-digit rounding turns 0.1 + 0.2 into 0.3.
  void zahlText_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("15 digits") << 8.1234567890123456 << "8.12345678901235";
    QTest::newRow("sum") << 0.1 + 0.2 << "0.3";
    QTest::newRow("small negative") << -0.000123 << "-0.000123";
    QTest::newRow("tiny") << 1e-7 << "0.0000001";
    QTest::newRow("large") << 1.2345e20 << "123450000000000000000";
    QTest::newRow("not a number") << std::nan("") << "0";
  }
  void zahlText()
  {
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ZahlText(x)), text);
  }
};

QTEST_GUILESS_MAIN(TestGPSZahlen)
#include "tst_gpszahlen.moc"
