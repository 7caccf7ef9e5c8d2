/*
 * Checks the date-time functions of datumzeit.h, which count days as a double from 30 December
 * 1899 and keep the time of day as the fraction. The slots cover encoding from parts, rejecting
 * impossible parts, formatting, decoding back to milliseconds and reading the current time. Zeit
 * composes a value from seven numbers through EncodeDateTime, so each test can write a date
 * plainly.
 */
#include <QtTest>

#include "datumzeit.h"
#include "zahlformat.h"

namespace {
// Fills a TDatumZeit from its seven parts and encodes it. Any exception from EncodeDateTime
// reaches the caller, and invalidParts relies on that.
TDateTime Zeit(int j, int mo, int t, int h, int mi, int s, int ms)
{
  TDatumZeit d;
  d.Jahr = j, d.Monat = mo, d.Tag = t, d.Stunde = h, d.Minute = mi, d.Sekunde = s, d.MSek = ms;
  return EncodeDateTime(d);
}
// Format with milliseconds after a comma, used wherever the written text is compared.
const char* LogFormat = "dd.mm.yyyy hh:nn:ss,zzz";
}  // namespace

class TestDatumZeit : public QObject {
  Q_OBJECT
 private slots:
  void daysSince1899()
  {
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2, and noon adds 0.5 to the day.
    QCOMPARE(EncodeDate(1899, 12, 30), 0.0);
    QCOMPARE(EncodeDate(1900, 1, 1), 2.0);
    QCOMPARE(EncodeDate(2000, 1, 1), 36526.0);
    QCOMPARE(EncodeDate(2020, 2, 29), 43890.0);
    QCOMPARE(Zeit(2000, 1, 1, 12, 0, 0, 0), 36526.5);
  }

  void invalidParts()
  {
    QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(2021, 2, 29));
    QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(2021, 13, 1));
    QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(0, 1, 1));
    QVERIFY_THROWS_EXCEPTION(EConvertError, Zeit(2021, 1, 1, 24, 0, 0, 0));
    QVERIFY_THROWS_EXCEPTION(EConvertError, Zeit(2021, 1, 1, 0, 60, 0, 0));
    TDateTime t = 5;
    TDatumZeit d;
    d.Tag = 32;
    // A failed TryEncodeDateTime leaves its output untouched, so t still holds 5.
    QVERIFY(!TryEncodeDateTime(d, t));
    QCOMPARE(t, 5.0);
  }

  void formatting()
  {
    QCOMPARE(QString::fromStdString(FormatDateTime(LogFormat, Zeit(2020, 3, 4, 5, 6, 7, 123))),
             QString("04.03.2020 05:06:07,123"));
    QCOMPARE(QString::fromStdString(FormatDateTime("yyyy-mm-dd hh:nn:ss", 0.0)),
             QString("1899-12-30 00:00:00"));
    // Before the epoch the fraction counts forward from the day.
    QCOMPARE(QString::fromStdString(FormatDateTime(LogFormat, -1.25)),
             QString("29.12.1899 06:00:00,000"));
  }

  // Every millisecond written comes back as composed: the time is rounded, not truncated.
  void millisecondsRoundTrip()
  {
    // All 1000 milliseconds of one second are tried, so any truncation of the double would show up
    // as one millisecond short.
    for (int ms = 0; ms < 1000; ++ms) {
      const TDateTime t = Zeit(2023, 7, 14, 13, 59, 58, ms);
      const TDatumZeit d = DecodeDateTime(t);
      QCOMPARE(d.MSek, ms);
      QCOMPARE(d.Sekunde, 58);
    }
    const TDateTime t = Zeit(2023, 7, 14, 10, 0, 0, 100);
    QCOMPARE(QString::fromStdString(FormatDateTime(LogFormat, t)),
             QString("14.07.2023 10:00:00,100"));
  }

  void roundingCarriesIntoNextDay()
  {
    // The fraction falls 0.4/MSekProTag of a day short of midnight. Rounding lands on midnight,
    // and the date must roll over to the new year.
    const TDateTime t = EncodeDate(2020, 12, 31) + (MSekProTag - 0.4) / MSekProTag;
    QCOMPARE(QString::fromStdString(FormatDateTime(LogFormat, t)),
             QString("01.01.2021 00:00:00,000"));
  }

  void now()
  {
    // Only a plausible range is checked, because the clock value differs on each run.
    const TDateTime t = Jetzt();
    QVERIFY(t > EncodeDate(2020, 1, 1));
    QVERIFY(t < EncodeDate(2200, 1, 1));
  }
};

QTEST_APPLESS_MAIN(TestDatumZeit)
#include "tst_datumzeit.moc"
