/*
 * Tests for the number helpers: FormatFloat picture patterns, PasFormat %index:width.precision
 * specifiers, NaechsteGanzzahl, the scientific and 17-digit text forms and the parsers. Rounding
 * follows each double's exact binary value: true ties go away from zero, and decimals stored below
 * the tie go down.
 */
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "zahlformat.h"

class TestZahlformat : public QObject {
  Q_OBJECT
 private slots:
  void formatFloat_data()
  {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // 0.0625 is exact in binary, so it is a true tie and goes away from zero to 0.063.
    QTest::newRow("exact tie rounds away") << "0.000" << 0.0625 << "0.063";
    QTest::newRow("negative tie") << "0.000" << -0.0625 << "-0.063";
    QTest::newRow("pi") << "0.000" << 3.14159 << "3.142";
    QTest::newRow("two int digits") << "00.00" << 42.5 << "42.50";
    QTest::newRow("padded int") << "00.00" << 3.14159 << "03.14";
    QTest::newRow("three int digits") << "000.0" << 123.456 << "123.5";
    QTest::newRow("no decimals") << "0000" << 1234.4 << "1234";
    QTest::newRow("no decimals tie") << "0000" << 12.5 << "0013";
    QTest::newRow("negative") << "0.000" << -0.5 << "-0.500";
    QTest::newRow("carry") << "0.000" << 9.9996 << "10.000";
    // -0.0001 rounds to zero yet keeps its minus, while -0.0 itself prints without one.
    QTest::newRow("negative zero result keeps sign") << "0.000" << -0.0001 << "-0.000";
    QTest::newRow("minus zero has none") << "0.000" << -0.0 << "0.000";
    // The double nearest 0.05 lies just above it and rounds up; the one nearest 0.35 lies just
    // below and rounds down.
    QTest::newRow("below tie (binary 0.05 is above)") << "0.0" << 0.05 << "0.1";
    QTest::newRow("binary 0.35 is below the tie") << "0.0" << 0.35 << "0.3";
    // Each # digit is dropped when it would be a trailing zero, and the point goes with them; 0
    // positions print even when zero.
    QTest::newRow("optional decimals") << "##0.###" << 0.12345 << "0.123";
    QTest::newRow("optional decimals trimmed") << "##0.###" << 2.5 << "2.5";
    QTest::newRow("optional whole") << "##0.###" << 1000.0 << "1000";
    QTest::newRow("optional negative") << "##0.###" << -2.0 << "-2";
    QTest::newRow("huge") << "0.000" << 1e20 << "100000000000000000000.000";
    QTest::newRow("float sample") << "0.000" << double(1.2345f) << "1.235";
  }
  void formatFloat()
  {
    QFETCH(QString, pattern);
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatFloat(pattern.toStdString(), x)), text);
  }

  void formatFloatSeparator()
  {
    QCOMPARE(QString::fromStdString(FormatFloat("0.000", 3.5, ',')), QString("3,500"));
  }

  void pasFormat_data()
  {
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // In %0:5.1f the 0 picks the argument, 5 is a minimum width padded on the left and 1 the
    // number of decimals.
    QTest::newRow("tie away") << "%0:5.1f" << 0.25 << "  0.3";
    // Unlike FormatFloat, PasFormat prints no minus when a negative value rounds to zero.
    QTest::newRow("sign dropped at zero") << "%0:5.1f" << -0.01 << "  0.0";
    QTest::newRow("negative") << "%0:5.1f" << -0.25 << " -0.3";
    QTest::newRow("no decimals") << "%0:5.0f" << 45.0 << "   45";
    // 1.005 is stored below the tie and gives 1.00; 0.125 is exact and gives 0.13.
    QTest::newRow("binary 1.005 is below") << "%0:10.2f" << 1.005 << "      1.00";
    QTest::newRow("binary 0.125 tie") << "%0:10.2f" << 0.125 << "      0.13";
    QTest::newRow("default precision") << "%0f " << 12.0 << "12.00 ";
    QTest::newRow("no width") << "%0:0.3f" << 0.523 << "0.523";
    QTest::newRow("suffix") << "%0:0.1f /h" << 2.25 << "2.3 /h";
    QTest::newRow("wider than width") << "%0:3.2f" << 1234.5 << "1234.50";
    QTest::newRow("percent") << "100%%" << 0.0 << "100%";
  }
  void pasFormat()
  {
    QFETCH(QString, fmt);
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(PasFormat(fmt.toStdString(), x)), text);
  }

  void pasFormatIntegersAndSeparator()
  {
    QCOMPARE(QString::fromStdString(PasFormat("%0:10.0d", {TFormatArg(int64_t(42))})),
             QString("        42"));
    QCOMPARE(QString::fromStdString(PasFormat("%0:10.0d", {TFormatArg(int64_t(-7))})),
             QString("        -7"));
    QCOMPARE(QString::fromStdString(PasFormat("%0:0.1f", 2.25, ',')), QString("2,3"));
    // The index picks an argument regardless of where the specifier stands, and s takes a
    // std::string.
    QCOMPARE(QString::fromStdString(
                 PasFormat("%1:s=%0:4.1f", {TFormatArg(1.0), TFormatArg(std::string("a"))})),
             QString("a= 1.0"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PasFormat("%0:5.1f", std::vector<TFormatArg>{}));
  }

  void nearestInteger_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    // Halves go to the even neighbour here, unlike the formatting rows above; NaN gives 0 and huge
    // values saturate at the int32_t limits.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("2.4999") << 2.4999 << 2;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("huge") << 1e300 << std::numeric_limits<int32_t>::max();
    QTest::newRow("-huge") << -1e300 << std::numeric_limits<int32_t>::min();
  }
  void nearestInteger()
  {
    QFETCH(double, x);
    QFETCH(int, n);
    QCOMPARE(NaechsteGanzzahl(x), n);
  }

  void scientificText()
  {
    // The text has a sign column that holds a space when positive, 17 significant digits and a
    // signed four-digit exponent.
    QCOMPARE(QString::fromStdString(FloatToStrExp(1.5)), QString(" 1.5000000000000000E+0000"));
    QCOMPARE(QString::fromStdString(FloatToStrExp(-1.0)), QString("-1.0000000000000000E+0000"));
    QCOMPARE(QString::fromStdString(FloatToStrExp(0.0)), QString(" 0.0000000000000000E+0000"));
    for (double x : {0.1, 1.0 / 3, 123456.789, 1e-300, DBL_MAX, -2.5e-7, 5e-324}) {
      double back = 0;
      QVERIFY(TryStrToFloat(FloatToStrExp(x), back));
      QCOMPARE(back, x);
      QCOMPARE(std::strtod(FloatToStr17(x).c_str(), nullptr), x);
    }
    QCOMPARE(QString::fromStdString(FloatToStr17(0.1)), QString("0.10000000000000001"));
    QCOMPARE(QString::fromStdString(FloatToStr17(2.0)), QString("2"));
  }

  void readNumbers()
  {
    double v = 7;
    // Blanks around the number, a plus sign and an exponent are accepted; a decimal comma, empty
    // text, nan and trailing junk are not.
    QVERIFY(TryStrToFloat(" +1.25E+0002 ", v));
    QCOMPARE(v, 125.0);
    QVERIFY(!TryStrToFloat("1,5", v));
    QVERIFY(!TryStrToFloat("", v));
    QVERIFY(!TryStrToFloat("nan", v));
    QVERIFY(!TryStrToFloat("1.5x", v));
    QCOMPARE(StrToFloatDef("abc", 0), 0.0);

    QCOMPARE(StrToInt(" 12"), 12);
    QCOMPARE(StrToInt("-5"), -5);
    QCOMPARE(StrToInt("+5"), 5);
    // StrToInt takes leading blanks and one sign but throws on trailing blanks, decimals, a value
    // beyond int and a doubled sign.
    for (const char* bad : {"", "12 ", "abc", "1.5", "99999999999", "--1"})
      QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(bad));
    try {
      StrToInt("x1");
    } catch (const EConvertError& e) {
      QCOMPARE(QString(e.what()), QString("\"x1\" is an invalid integer"));
    }
  }
};

QTEST_APPLESS_MAIN(TestZahlformat)
#include "tst_zahlformat.moc"
