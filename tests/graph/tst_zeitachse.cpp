#include <QtTest>

#include "datumzeit.h"
#include "zeitachse.h"

namespace {
const TDateTime T0 = EncodeDate(2024, 3, 5) + 10.0 / 24;  // a Tuesday, 10:00
}

class TestZeitachse : public QObject {
  Q_OBJECT
 private slots:
  void tenths()
  {
    QCOMPARE(TimeInTenths(1.0), int64_t(864000));
    QCOMPARE(TimeInTenths(0.5 / 864000), int64_t(0));  // halves to even
    QCOMPARE(TimeInTenths(1.5 / 864000), int64_t(2));
  }

  // Ten minutes on 600 pixels: a line every minute, 60 pixels apart, labelled; the quarter
  // minutes would be 15 pixels apart and stay away.
  void tenMinutes()
  {
    const auto marken = Zeitmarken(T0, T0 + 600.0 / 86400, 600, 7);
    QCOMPARE(int(marken.size()), 11);
    for (size_t i = 0; i < marken.size(); ++i) {
      QCOMPARE(marken[i].x, int(60 * i));
      QVERIFY(marken[i].MitText);
    }
    QCOMPARE(marken[0].Stufe, 1);  // 10:00 is a full hour
    QCOMPARE(marken[1].Stufe, 3);
    QCOMPARE(ZeitmarkenText(EncodeDate(2024, 3, 5), marken[1]), QString("10:01"));
    QCOMPARE(ZeitmarkenText(EncodeDate(2024, 3, 5), marken[0]), QString("10"));
  }

  void labelsNeedRoom()
  {
    // Minutes 60 pixels apart need more than 5 widths of "0": with a 13-pixel "0", no labels.
    const auto marken = Zeitmarken(T0, T0 + 600.0 / 86400, 600, 13);
    QVERIFY(!marken.empty());
    for (const auto& m : marken) QCOMPARE(m.MitText, m.Stufe == 1);  // the hour needs 2 widths only
  }

  void daysAndHours()
  {
    // Two days on 960 pixels: hours are 20 pixels apart, quarter hours 5; days and hours show.
    const auto marken = Zeitmarken(T0, T0 + 2, 960, 7);
    int tage = 0, stunden = 0;
    for (const auto& m : marken) {
      QVERIFY(m.Stufe <= 1);
      tage += m.Stufe == 0;
      stunden += m.Stufe == 1;
    }
    QCOMPARE(tage, 2);
    QCOMPARE(stunden, 47);  // 10:00 to 10:00 two days later, less the two midnights
    const auto mitternacht = std::find_if(marken.begin(), marken.end(),
                                          [](const TZeitMarke& m) { return m.Stufe == 0; });
    QCOMPARE(mitternacht->x, 280);  // 14 hours after 10:00, at 20 px per hour
    QVERIFY(mitternacht->MitText);  // 480 px per day exceeds 8 widths of "0"
    QCOMPARE(ZeitmarkenText(EncodeDate(2024, 3, 5), *mitternacht),
             QLocale().toString(QDate(2024, 3, 6), "dddd"));
  }

  void longViewsStayCheap()
  {
    // A thousand days on 1500 pixels: not even days are 16 pixels apart.
    QVERIFY(Zeitmarken(T0, T0 + 1000, 1500, 7).empty());
    QCOMPARE(int(Zeitmarken(T0, T0 + 60, 1500, 7).size()), 60);  // 25 px per day
    QVERIFY(Zeitmarken(T0, T0, 1500, 7).empty());
  }

  // Under the plot on paper: a day's name stands whole, the hours beside it that it would run
  // into are left out, no label runs into another or past the plot's ends.
  void labelsUnderThePlot_data()
  {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<int>("breite");
    QTest::newRow("a day on a page, English") << "en_GB" << 620;
    QTest::newRow("a day on a page, Spanish") << "es_ES" << 620;
    QTest::newRow("a day, narrow, German") << "de_DE" << 400;
  }
  void labelsUnderThePlot()
  {
    QFETCH(QString, sprache);
    QFETCH(int, breite);
    const QLocale vorher;
    QLocale::setDefault(QLocale(sprache));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    const QFontMetrics fm(f);
    const TDateTime tag0 = EncodeDate(2024, 3, 5);
    const auto marken = Zeitmarken(T0, T0 + 1, breite, fm.horizontalAdvance('0'));
    const auto labels = ZeitLabelsUnter(marken, tag0, fm, breite);
    const QString mittwoch = QLocale().toString(QDate(2024, 3, 6), "dddd");
    QLocale::setDefault(vorher);
    QVERIFY(labels.size() > 3);
    QCOMPARE(std::count_if(labels.begin(), labels.end(),
                           [&](const TZeitLabel& l) { return l.Text == mittwoch; }),
             1);
    for (size_t i = 0; i < labels.size(); ++i) {
      QVERIFY(labels[i].Links >= 0 && labels[i].Rechts <= breite);
      QCOMPARE(labels[i].Rechts - labels[i].Links, fm.horizontalAdvance(labels[i].Text));
      if (i > 0)
        QVERIFY2(labels[i].Links - labels[i - 1].Rechts >= fm.horizontalAdvance('0'),
                 qPrintable(labels[i - 1].Text + " " + labels[i].Text));
    }
    // The grid's own allowance would have written an hour into the day's name.
    const auto tag = std::find_if(marken.begin(), marken.end(),
                                  [](const TZeitMarke& m) { return m.Stufe == 0; });
    QVERIFY(std::any_of(marken.begin(), marken.end(), [&](const TZeitMarke& m) {
      return m.Stufe == 1 && m.MitText &&
             std::abs(m.x - tag->x) < fm.horizontalAdvance(mittwoch) / 2;
    }));
  }
};

QTEST_MAIN(TestZeitachse)
#include "tst_zeitachse.moc"
