#include <QtTest>

#include "kommentar.h"

class TestKommentar : public QObject {
  Q_OBJECT
 private slots:
  void encode()
  {
    QCOMPARE(QString::fromStdString(KommentarKodieren("abc")), QString("c616263"));
    QCOMPARE(QString::fromStdString(KommentarKodieren("")), QString("c"));
    QCOMPARE(QString::fromStdString(KommentarKodieren("\xC3\xBC\n")), QString("cC3BC0A"));
  }

  void decode_data()
  {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("hex") << QByteArray("c616263") << QByteArray("abc");
    QTest::newRow("lower-case digit counts 0") << QByteArray("c6a") << QByteArray("\x60");
    QTest::newRow("odd digit dropped") << QByteArray("c6162F") << QByteArray("ab");
    QTest::newRow("non-hex counts 0") << QByteArray("cZ1") << QByteArray("\x01");
    QTest::newRow("plain C") << QByteArray("Cabc") << QByteArray("abc");
    QTest::newRow("other") << QByteArray("Hallo Welt") << QByteArray("Hallo Welt");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("only c") << QByteArray("c") << QByteArray("");
  }
  void decode()
  {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(KommentarText(stored.toStdString())), text);
  }

  void lengthLimits()
  {
    const std::string lang(200, 'x');
    const std::string s = KommentarKodieren(lang);
    QCOMPARE(s.size(), size_t(255));
    QCOMPARE(QString::fromStdString(KommentarText(s)), QString(127, 'x'));

    const std::string genau(127, 'y');
    QCOMPARE(KommentarText(KommentarKodieren(genau)), genau);
    QCOMPARE(KommentarText(KommentarKodieren(genau + "z")), genau);

    // Cut at byte 127 even inside a two-byte character: "ä" is C3 A4, the 127th byte is C3.
    std::string umlaute;
    for (int i = 0; i < 100; ++i) umlaute += "\xC3\xA4";
    const std::string back = KommentarText(KommentarKodieren(umlaute));
    QCOMPARE(back.size(), size_t(127));
    QCOMPARE(static_cast<unsigned char>(back.back()), 0xC3u);

    // A stored text is read only up to 255 characters.
    QCOMPARE(KommentarText("C" + std::string(300, 'a')).size(), size_t(254));
  }
};

QTEST_APPLESS_MAIN(TestKommentar)
#include "tst_kommentar.moc"
