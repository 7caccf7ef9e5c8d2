#include <QtTest>

#include "malen.h"
#include "utf8text.h"

class TestMalen : public QObject {
  Q_OBJECT
 private slots:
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
    QCOMPARE(Q(s).toUtf8(), QByteArray::fromStdString(GueltigesUTF8(s)));
  }
};

QTEST_MAIN(TestMalen)
#include "tst_malen.moc"
