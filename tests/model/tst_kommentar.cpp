/*
 * Tests the text form of comments. KommentarKodieren writes 'c' and then two upper-case hex digits
 * per byte, keeping at most 127 bytes and never half a UTF-8 character. KommentarText decodes that
 * form, strips a leading 'C', and passes other text through unchanged.
 */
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

  // Each hex digit pair makes one byte. A digit that is not upper-case hex counts as 0: "6a" gives
  // 0x60 and "Z1" gives 0x01. A trailing single digit is dropped.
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

  // 200 bytes are cut to 127, so the stored form is 1 + 127·2 = 255 characters. Reading "C" plus
  // 300 characters takes 255 of them, and dropping the "C" leaves 254.
  void lengthLimits()
  {
    const std::string lang(200, 'x');
    const std::string s = KommentarKodieren(lang);
    QCOMPARE(s.size(), size_t(255));
    QCOMPARE(QString::fromStdString(KommentarText(s)), QString(127, 'x'));

    const std::string genau(127, 'y');
    QCOMPARE(KommentarText(KommentarKodieren(genau)), genau);
    QCOMPARE(KommentarText(KommentarKodieren(genau + "z")), genau);

    // A stored text is read only up to 255 characters.
    QCOMPARE(KommentarText("C" + std::string(300, 'a')).size(), size_t(254));
  }

  // The cut at byte 127 never halves a character: what it would halve is left out whole.
  void cutInsideCharacter_data()
  {
    // 126 bytes plus a two-byte character would end at byte 127 on a lead byte, so the whole
    // character goes. One hundred two-byte characters keep 63 (126 bytes). A lead byte without its
    // follow-up is dropped even in a short text.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("gespeichert");
    const QByteArray a126(126, 'a'), a125(125, 'a'), a124(124, 'a'), a123(123, 'a');
    QTest::newRow("two bytes at 127") << a126 + "\xC3\xBC\xC3\xBC\xC3\xBC" << a126;
    QTest::newRow("two bytes only")
        << QByteArray("\xC3\xA4").repeated(100) << QByteArray("\xC3\xA4").repeated(63);
    QTest::newRow("three bytes, two kept") << a125 + "\xE2\x82\xAC" << a125;
    QTest::newRow("three bytes, one kept") << a126 + "\xE2\x82\xAC" << a126;
    QTest::newRow("three bytes fit") << a124 + "\xE2\x82\xAC" + "b" << a124 + "\xE2\x82\xAC";
    QTest::newRow("four bytes, three kept") << a124 + "\xF0\x9F\x98\x80" << a124;
    QTest::newRow("four bytes fit") << a123 + "\xF0\x9F\x98\x80" << a123 + "\xF0\x9F\x98\x80";
    // Bytes that are no UTF-8 at all are no character the cut could halve.
    QTest::newRow("invalid byte at 127") << a126 + "\xFF\xFF" << a126 + "\xFF";
    QTest::newRow("short text ends in a lead byte") << QByteArray("ab\xC3") << QByteArray("ab");
  }
  void cutInsideCharacter()
  {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, gespeichert);
    const std::string s = KommentarKodieren(text.toStdString());
    QVERIFY(s.size() <= MaxKommentarLaenge);
    QCOMPARE(QByteArray::fromStdString(KommentarText(s)), gespeichert);
  }
};

QTEST_APPLESS_MAIN(TestKommentar)
#include "tst_kommentar.moc"
