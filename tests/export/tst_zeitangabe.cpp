#include <QtTest>

#include "zeitangabe.h"

namespace {

TDateTime Zeit(int jahr, int monat, int tag, int h, int n, int s = 0, int ms = 0)
{
  return EncodeDateTime({jahr, monat, tag, h, n, s, ms});
}

QString Text(TDateTime t)
{
  return QString::fromStdString(ZeitangabeText(t));
}

}  // namespace

class TestZeitangabe : public QObject {
  Q_OBJECT
 private slots:
  // Every form is read to the millisecond; anything else is no time at all.
  void lesen_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<bool>("mitDatum");
    QTest::addColumn<QString>("gelesen");  // the time, a time of day on 1899-12-30
    QTest::newRow("ISO") << "2024-03-12T22:00:00" << true << true << "2024-03-12T22:00:00";
    QTest::newRow("blank, minutes") << "2024-03-12 22:05" << true << true << "2024-03-12T22:05:00";
    QTest::newRow("milliseconds as the CSV writes them")
        << "2024-03-05T10:01:39.500" << true << true << "2024-03-05T10:01:39.500";
    QTest::newRow("comma, one decimal")
        << "2024-03-05 10:01:39,5" << true << true << "2024-03-05T10:01:39.500";
    QTest::newRow("time of day") << "22:00" << true << false << "1899-12-30T22:00:00";
    QTest::newRow("one-digit hour, seconds") << "7:30:15" << true << false << "1899-12-30T07:30:15";
    QTest::newRow("two decimals") << "07:30:15.25" << true << false << "1899-12-30T07:30:15.250";
    QTest::newRow("hour 24") << "24:00" << false << false << "";
    QTest::newRow("minute 60") << "22:60" << false << false << "";
    QTest::newRow("one-digit minute") << "22:7" << false << false << "";
    QTest::newRow("four decimals") << "22:00:00.1234" << false << false << "";
    QTest::newRow("point without decimals") << "22:00:00." << false << false << "";
    QTest::newRow("no day in the calendar") << "2023-02-29T10:00" << false << false << "";
    QTest::newRow("date alone") << "2024-03-12" << false << false << "";
    QTest::newRow("zone") << "2024-03-12T22:00:00Z" << false << false << "";
    QTest::newRow("blank before") << " 22:00" << false << false << "";
    QTest::newRow("row number") << "22" << false << false << "";
    QTest::newRow("empty") << "" << false << false << "";
    QTest::newRow("sign") << "-2:00" << false << false << "";
  }
  void lesen()
  {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(bool, mitDatum);
    QFETCH(QString, gelesen);
    const std::string s = text.toStdString();
    const std::optional<TZeitangabe> z = LeseZeitangabe(s);
    QCOMPARE(z.has_value(), gueltig);
    if (!z) return;
    QCOMPARE(z->MitDatum, mitDatum);
    QCOMPARE(Text(z->Zeit), gelesen);
  }

  // A time of day is its first occurrence at or after the start, the next day's when the start
  // is past it; a date and time stays as it is.
  void zeitpunkt_data()
  {
    QTest::addColumn<QString>("angabe");
    QTest::addColumn<double>("ab");
    QTest::addColumn<QString>("gemeint");
    const TDateTime abend = Zeit(2024, 3, 12, 20, 0);
    QTest::newRow("later that day") << "22:00" << abend << "2024-03-12T22:00:00";
    QTest::newRow("earlier: the next day") << "08:00" << abend << "2024-03-13T08:00:00";
    QTest::newRow("the start itself") << "20:00" << abend << "2024-03-12T20:00:00";
    QTest::newRow("a millisecond before the start")
        << "19:59:59.999" << abend << "2024-03-13T19:59:59.999";
    QTest::newRow("over the year's end")
        << "00:30" << Zeit(2023, 12, 31, 23, 0) << "2024-01-01T00:30:00";
    QTest::newRow("with a date") << "2024-03-01T08:00" << abend << "2024-03-01T08:00:00";
    // The fraction of a time before 1899-12-30 counts backwards; the calendar is still right.
    QTest::newRow("before 1899") << "18:00" << Zeit(1899, 12, 29, 6, 0) << "1899-12-29T18:00:00";
  }
  void zeitpunkt()
  {
    QFETCH(QString, angabe);
    QFETCH(double, ab);
    QFETCH(QString, gemeint);
    const std::optional<TZeitangabe> z = LeseZeitangabe(angabe.toStdString());
    QVERIFY(z);
    QCOMPARE(Text(Zeitpunkt(*z, ab)), gemeint);
  }

  // Rows by time: between two samples, on one (also where the doubles are a little off), and
  // outside the log.
  void zeilen_data()
  {
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<int>("erste");
    QTest::addColumn<int>("letzte");
    QTest::newRow("between rows 1 and 2") << "08:00:02.5" << 2 << 1;
    QTest::newRow("on row 2") << "08:00:04" << 2 << 2;
    QTest::newRow("the first") << "08:00:00" << 0 << 0;
    QTest::newRow("the last") << "08:00:18" << 9 << 9;
    QTest::newRow("before the log") << "07:59:59.999" << 0 << -1;
    QTest::newRow("after the log") << "08:00:18.001" << -1 << 9;
  }
  void zeilen()
  {
    QFETCH(QString, zeit);
    QFETCH(int, erste);
    QFETCH(int, letzte);
    const TDateTime tag = Zeit(2024, 3, 12, 0, 0);
    const TDateTime t = tag + LeseZeitangabe(zeit.toStdString())->Zeit;
    // Read from a log, and summed up step by step: a few ulps apart.
    std::vector<TDateTime> gelesen, summiert;
    TDateTime summe = Zeit(2024, 3, 12, 8, 0);
    for (int i = 0; i < 10; ++i) {
      gelesen.push_back(Zeit(2024, 3, 12, 8, 0, 2 * i));
      summiert.push_back(summe);
      summe += 2.0 / 86400;
    }
    QVERIFY(gelesen != summiert);
    for (const auto* zeiten : {&gelesen, &summiert}) {
      QCOMPARE(ErsteZeileAb(*zeiten, t), erste);
      QCOMPARE(LetzteZeileBis(*zeiten, t), letzte);
    }
    QCOMPARE(ErsteZeileAb({}, t), -1);
    QCOMPARE(LetzteZeileBis({}, t), -1);
  }
};

QTEST_GUILESS_MAIN(TestZeitangabe)
#include "tst_zeitangabe.moc"
