/*
 * Tests the time-range commands: strict parsing and formatting of "yyyy-mm-dd hh:nn:ss" text, the
 * nearest sample index for a time, and setting the view from a time span or from the selection.
 * SetzeZeiten makes samples one second apart, so a span in seconds divided by 86400 maps straight
 * onto sample indices. Short spans are widened and clipped to the samples, and refused input
 * leaves the view as it was.
 */
#include <QtTest>

#include "messung_helfer.h"
#include "zahlformat.h"
#include "zeitbereich.h"

class TestZeitbereich : public QObject {
  Q_OBJECT
 private slots:
  void text_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::newRow("plain") << "2024-03-05 07:08:09" << true;
    QTest::newRow("leap day") << "2024-02-29 23:59:59" << true;
    QTest::newRow("month 13") << "2024-13-05 07:08:09" << false;
    QTest::newRow("no leap day") << "2023-02-29 00:00:00" << false;
    QTest::newRow("hour 24") << "2024-03-05 24:00:00" << false;
    QTest::newRow("unfilled") << "2024-03-__ 07:08:09" << false;
    QTest::newRow("empty mask") << "____-__-__ __:__:__" << false;
    QTest::newRow("short") << "2024-03-05 07:08" << false;
    QTest::newRow("empty") << "" << false;
  }
  void text()
  {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    if (!gueltig) {
      // TextZeit throws EConvertError for impossible dates or times, unfilled mask characters, and
      // short or empty text; valid text comes back unchanged through ZeitText.
      QVERIFY_THROWS_EXCEPTION(EConvertError, TextZeit(text.toStdString()));
      return;
    }
    const TDateTime t = TextZeit(text.toStdString());
    QCOMPARE(QString::fromStdString(ZeitText(t)), text);
  }

  void textDropsMilliseconds()
  {
    TDateTime t = 0;
    QVERIFY(TryEncodeDateTime({2024, 3, 5, 7, 8, 9, 700}, t));
    // ZeitText truncates, so 700 ms does not round 09 up to 10, and the year 812 is padded to four
    // digits.
    QCOMPARE(QString::fromStdString(ZeitText(t)), QString("2024-03-05 07:08:09"));
    QCOMPARE(QString::fromStdString(ZeitText(EncodeDate(812, 1, 2))),
             QString("0812-01-02 00:00:00"));
  }

  void nearest()
  {
    const std::vector<TDateTime> z{10, 11, 12, 12, 14};
    // Equal times and ties go to the lowest index. A NaN time is near to nothing, so the start
    // index comes back, just as it does for an empty list, even when the start is out of range.
    QCOMPARE(NaechsterIndex(z, 0, 3), 0);        // before the first
    QCOMPARE(NaechsterIndex(z, 100, 0), 4);      // after the last
    QCOMPARE(NaechsterIndex(z, 12.2, 0), 2);     // the first of equal times
    QCOMPARE(NaechsterIndex(z, 13, 0), 2);       // equally near 12 and 14: the first
    QCOMPARE(NaechsterIndex(z, qQNaN(), 3), 3);  // nothing nearer: the start
    QCOMPARE(NaechsterIndex({}, 1, 7), 7);
  }

  void range_data()
  {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("viewFrom");
    QTest::addColumn<int>("viewTo");
    QTest::newRow("wide") << 1000 << 100 << 600 << 100 << 600;
    // Reversed bounds are swapped and clipped to 0..999. A 30-second span is widened, so 400..430
    // becomes 380..480, and with only 60 samples the whole range 0..59 is shown.
    QTest::newRow("reversed") << 1000 << 600 << 100 << 100 << 600;
    QTest::newRow("30 apart") << 1000 << 400 << 430 << 380 << 480;
    QTest::newRow("before the first") << 1000 << -500 << 300 << 0 << 300;
    QTest::newRow("after the last") << 1000 << 500 << 5000 << 500 << 999;
    QTest::newRow("60 samples") << 60 << 20 << 30 << 0 << 59;
  }
  void range()
  {
    QFETCH(int, anzahl);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, viewFrom);
    QFETCH(int, viewTo);
    TMessung m(1);
    SetzeZeiten(m, anzahl);
    m.ViewFrom = 0;
    m.ViewTo = anzahl - 1;
    const TDateTime t0 = m.Zeiten[0];
    // True means that the view was set.
    QVERIFY(ZeitbereichSetzen(m, t0 + von / 86400.0, t0 + bis / 86400.0));
    QCOMPARE(m.ViewFrom, viewFrom);
    QCOMPARE(m.ViewTo, viewTo);
  }

  // Zooming to the selection widens a short one as the time range does.
  void zoomToSelection_data()
  {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("viewFrom");
    QTest::addColumn<int>("viewTo");
    QTest::newRow("wide") << 1000 << 100 << 600 << 100 << 600;
    // A single sample at 400 becomes 350..450; near an edge the widened range is cut off there,
    // giving 0..60 and 949..999.
    QTest::newRow("one sample") << 1000 << 400 << 400 << 350 << 450;
    QTest::newRow("30 apart") << 1000 << 400 << 430 << 380 << 480;
    QTest::newRow("short at the start") << 1000 << 0 << 10 << 0 << 60;
    QTest::newRow("short at the end") << 1000 << 990 << 999 << 949 << 999;
    QTest::newRow("60 samples") << 60 << 20 << 30 << 0 << 59;
  }
  void zoomToSelection()
  {
    QFETCH(int, anzahl);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, viewFrom);
    QFETCH(int, viewTo);
    TMessung m(1);
    SetzeZeiten(m, anzahl);
    m.AuswahlVon = von;
    m.AuswahlBis = bis;
    QVERIFY(AuswahlZeigen(m));
    QCOMPARE(m.ViewFrom, viewFrom);
    QCOMPARE(m.ViewTo, viewTo);
    QCOMPARE(m.AuswahlVon, von);  // the selection stays
    QCOMPARE(m.AuswahlBis, bis);
  }

  void noSelectionToZoomTo()
  {
    TMessung m(1);
    SetzeZeiten(m, 100);
    m.ViewFrom = 10;
    m.ViewTo = 20;
    // No selection (end −1), an end past the last sample and a negative start are each refused,
    // and the view stays 10..20.
    for (auto [von, bis] : {std::pair{0, -1}, std::pair{50, 100}, std::pair{-3, 5}}) {
      m.AuswahlVon = von;
      m.AuswahlBis = bis;
      QVERIFY(!AuswahlZeigen(m));
      QCOMPARE(m.ViewFrom, 10);
      QCOMPARE(m.ViewTo, 20);
    }
  }

  void emptyMeasurement()
  {
    TMessung m(1);
    // Without samples there is no range, so the call returns false and the view stays at 0..−1.
    QVERIFY(!ZeitbereichSetzen(m, 1, 2));
    QCOMPARE(m.ViewFrom, 0);
    QCOMPARE(m.ViewTo, -1);
  }
};

QTEST_MAIN(TestZeitbereich)
#include "tst_zeitbereich.moc"
