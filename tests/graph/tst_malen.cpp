/*
 * Tests two helpers used when painting: DatumZeitZehntel's text for a moment to the tenth of a
 * second, including rounding that carries into the next second or day, and that Q gives the same
 * text GueltigesUTF8 makes from any byte string. Each slot reads its cases from the rows of its
 * matching _data slot.
 */
#include <QtTest>

#include "datumzeit.h"
#include "malen.h"
#include "utf8text.h"

class TestMalen : public QObject {
  Q_OBJECT
 private slots:
  // The expected texts below use the German day.month.year order and a comma before the tenth.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  // The cursor's and the selection's time to the tenth of a second.
  void datumZeitZehntel_data()
  {
    QTest::addColumn<int>("stunde");
    QTest::addColumn<int>("minute");
    QTest::addColumn<double>("sekunde");
    QTest::addColumn<QString>("text");
    QTest::newRow("a tenth") << 10 << 0 << 0.1 << "05.03.24 10:00:00,1";
    QTest::newRow("the next") << 10 << 0 << 0.2 << "05.03.24 10:00:00,2";
    QTest::newRow("rounds to the tenth") << 10 << 0 << 0.34 << "05.03.24 10:00:00,3";
    // 59.96 rounds to 60.0, so the carry moves minute and hour as well.
    QTest::newRow("into the next second") << 9 << 59 << 59.96 << "05.03.24 10:00:00,0";
    QTest::newRow("still this second") << 9 << 59 << 59.94 << "05.03.24 09:59:59,9";
    QTest::newRow("into the next day") << 23 << 59 << 59.97 << "06.03.24 00:00:00,0";
    QTest::newRow("midnight keeps its time") << 0 << 0 << 0.0 << "05.03.24 00:00:00,0";
  }
  void datumZeitZehntel()
  {
    QFETCH(int, stunde);
    QFETCH(int, minute);
    QFETCH(double, sekunde);
    QFETCH(QString, text);
    // The day number plus the time of day as a fraction of 86400 seconds; 9:59:59.96 adds 35999.96
    // / 86400.
    const TDateTime t =
        EncodeDateTime({2024, 3, 5, 0, 0, 0, 0}) + ((stunde * 60 + minute) * 60 + sekunde) / 86400;
    QCOMPARE(DatumZeitZehntel(t), text);
  }

  // Every text the model hands to a picture reaches it as GueltigesUTF8 makes it.
  void qErsetztUngueltigeBytes_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("valid") << QByteArray("Fl\xC3\xBCr 1");
    QTest::newRow("latin-1") << QByteArray("B\xFCro");
    QTest::newRow("cut character") << QByteArray("aa\xE2\x82");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80x");
    QTest::newRow("overlong") << QByteArray("\xC0\xAF");
  }
  void qErsetztUngueltigeBytes()
  {
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();
    // Compared as bytes, so the valid row must pass through unchanged and every faulty row must
    // match GueltigesUTF8's output exactly.
    QCOMPARE(Q(s).toUtf8(), QByteArray::fromStdString(GueltigesUTF8(s)));
  }
};

QTEST_MAIN(TestMalen)
#include "tst_malen.moc"
