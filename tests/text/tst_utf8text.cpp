/*
 * Table-driven tests for the UTF-8 helpers: GueltigesUTF8 must write U+FFFD for each bad byte,
 * IstUTF8 must agree on what is bad, and UTF8Schnitt must cut within a limit without splitting a
 * character. Each _data slot fills named columns that QFETCH reads back row by row in the slot of
 * the same name.
 */
#include <QStringDecoder>
#include <QtTest>

#include "utf8text.h"

namespace {
// E is the three-byte UTF-8 encoding of U+FFFD, so the number of E in an expected row is the
// number of replacements the input must yield.
const QByteArray E = "\xEF\xBF\xBD";  // U+FFFD
}

class TestUtf8text : public QObject {
  Q_OBJECT
 private slots:
  void repariert_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("aus");
    QTest::newRow("ascii") << QByteArray("abc;1,5") << QByteArray("abc;1,5");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("umlaut") << QByteArray("Fl\xC3\xBCr") << QByteArray("Fl\xC3\xBCr");
    QTest::newRow("euro and emoji") << QByteArray("\xE2\x82\xAC \xF0\x9F\x98\x80")
                                    << QByteArray("\xE2\x82\xAC \xF0\x9F\x98\x80");
    QTest::newRow("lone lead byte at the end") << QByteArray("aaa\xC3") << "aaa" + E;
    // A cut sequence gets one E per byte, not one per character: E2 82 becomes E E.
    QTest::newRow("cut three-byte character") << QByteArray("a\xE2\x82") << "a" + E + E;
    QTest::newRow("cut character inside") << QByteArray("\xE2\x82x") << E + E + "x";
    QTest::newRow("latin-1") << QByteArray("B\xFCro") << "B" + E + "ro";
    QTest::newRow("lone continuation") << QByteArray("a\x80\xBF") << "a" + E + E;
    // Overlong forms, surrogates, values past U+10FFFF and the bytes F5 and FF are replaced byte
    // by byte too.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << E + E;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << E + E + E;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << E + E + E;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << E + E + E + E;
    QTest::newRow("F5 and FF") << QByteArray("\xF5\xFF") << E + E;
    QTest::newRow("nul kept") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
  }
  void repariert()
  {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, aus);
    const std::string r = GueltigesUTF8(text.toStdString());
    QCOMPARE(QByteArray::fromStdString(r), aus);
    // IstUTF8 must be true exactly for the rows that repair leaves unchanged, and the repaired
    // text must pass it as well.
    QCOMPARE(IstUTF8(text.toStdString()), text == aus);
    QVERIFY(IstUTF8(r));
    // Another decoder finds nothing left to replace.
    QStringDecoder d(QStringConverter::Utf8);
    const QString s = d(QByteArray::fromStdString(r));
    QVERIFY(!d.hasError());
  }

  void schnitt_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("laenge");
    QTest::newRow("shorter") << QByteArray("abc") << 5 << 3;
    QTest::newRow("ascii cut") << QByteArray("abcdef") << 4 << 4;
    QTest::newRow("between characters") << QByteArray(
                                               "a\xC3\xBC"
                                               "b")
                                        << 3 << 3;
    // A limit of 2 lands after the lead byte C3, so the cut backs up to 1 and leaves the whole ü
    // out.
    QTest::newRow("inside two bytes") << QByteArray("a\xC3\xBC") << 2 << 1;
    QTest::newRow("inside three bytes, 1") << QByteArray("a\xE2\x82\xAC") << 2 << 1;
    QTest::newRow("inside three bytes, 2") << QByteArray("a\xE2\x82\xAC") << 3 << 1;
    QTest::newRow("inside four bytes, 3") << QByteArray("a\xF0\x9F\x98\x80") << 4 << 1;
    QTest::newRow("four bytes whole") << QByteArray("a\xF0\x9F\x98\x80") << 5 << 5;
    QTest::newRow("zero") << QByteArray("\xC3\xBC") << 0 << 0;
    QTest::newRow("only the lead") << QByteArray("\xC3\xBC") << 1 << 0;
    // Bytes that start no valid character are not backed over: FF, bare continuations and E0 80
    // keep the limit as given.
    QTest::newRow("invalid bytes stay") << QByteArray("a\xFF\xFF") << 2 << 2;
    QTest::newRow("continuations only") << QByteArray("\x80\x80\x80\x80\x80") << 4 << 4;
    QTest::newRow("lead that starts none") << QByteArray("a\xE0\x80\x80") << 3 << 3;
  }
  void schnitt()
  {
    QFETCH(QByteArray, text);
    QFETCH(int, max);
    QFETCH(int, laenge);
    QCOMPARE(UTF8Schnitt(text.toStdString(), size_t(max)), size_t(laenge));
  }
};

QTEST_APPLESS_MAIN(TestUtf8text)
#include "tst_utf8text.moc"
