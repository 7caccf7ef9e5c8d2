// The fields of a data row: values and time stamps.
#include <QTemporaryDir>
#include <QtTest>
#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

#include "delimited.h"
#include "loghilfe.h"
#include "logleser.h"
#include "sprache.h"
#include "zahlformat.h"

// Lets std::string serve as a QTest data column type.
Q_DECLARE_METATYPE(std::string)

using namespace loghilfe;

class TestLogFelder : public QObject {
  Q_OBJECT
 private slots:
  // The rows show which characters ParseZahl keeps: digits, one '-' and one separator (',' or
  // '.'). Other characters are dropped, so "1E3" gives 13. Malformed results, such as two points,
  // two signs, a bare sign, an empty text or a value beyond double range, give 0.
  void parseZahl_data()
  {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("wert");
    QTest::newRow("comma") << std::string("1,5") << 1.5;
    QTest::newRow("point") << std::string("2.25") << 2.25;
    QTest::newRow("letters dropped") << std::string("x2y") << 2.0;
    QTest::newRow("unit") << std::string("12,5nT") << 12.5;
    QTest::newRow("plus dropped") << std::string("+3") << 3.0;
    QTest::newRow("exponent letter dropped") << std::string("1E3") << 13.0;
    QTest::newRow("negative") << std::string("-0,5") << -0.5;
    QTest::newRow("leading point") << std::string(",5") << 0.5;
    QTest::newRow("two points") << std::string("1.2.3") << 0.0;
    QTest::newRow("two signs") << std::string("--1") << 0.0;
    QTest::newRow("sign only") << std::string("-") << 0.0;
    QTest::newRow("empty") << std::string() << 0.0;
    QTest::newRow("no digits") << std::string("abc") << 0.0;
    QTest::newRow("long") << std::string(100, '0') + "7,5" << 7.5;
    QTest::newRow("beyond double") << "1" + std::string(400, '0') << 0.0;
  }
  void parseZahl()
  {
    QFETCH(std::string, text);
    QFETCH(double, wert);
    QCOMPARE(ParseZahl(text), wert);
  }

  void parseZahlLikeTheGeneralConversion()
  {
    // The short way for plain decimals gives what converting the kept characters gives.
    auto allgemein = [](const std::string& text) {
      std::string t;
      for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',') t += c == ',' ? '.' : c;
      double v = 0;
      const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      return t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() ? 0.0 : v;
    };
    // A fixed seed makes every run check the same 300000 texts.
    std::mt19937_64 zufall(5);
    const char aus[] = "0123456789012345678901234567890123456789,.-x ";
    for (int i = 0; i < 300000; ++i) {
      std::string text;
      // Odd iterations draw up to 29 characters from an alphabet weighted towards digits. Even
      // iterations build a well-formed decimal with a 64-bit integer part shifted by a random
      // amount, a fraction of up to eight digits, and a leading '-' one time in four.
      if (i % 2) {
        const int n = static_cast<int>(zufall() % 30);
        for (int k = 0; k < n; ++k) text += aus[zufall() % (sizeof aus - 1)];
      } else {
        text = (zufall() % 4 ? "" : "-") + std::to_string(zufall() >> (zufall() % 64)) + "," +
               std::to_string(zufall() % 100000000);
      }
      const double a = ParseZahl(text), b = allgemein(text);
      // The sign bit is compared too, so "-0,0" must give -0.0, not 0.0.
      if (!(a == b && std::signbit(a) == std::signbit(b)))
        QFAIL(qPrintable(QString::fromStdString(text + ": " + FloatToStr17(a) + " instead of " +
                                                FloatToStr17(b))));
    }
  }

  void parseDatumZeit_data()
  {
    QTest::addColumn<std::string>("datum");
    QTest::addColumn<std::string>("zeit");
    QTest::addColumn<std::string>("fehler");
    QTest::addColumn<int>("msek");
    // Only tenths of a second survive: ",789" gives 700 ms. A missing fraction is an error.
    QTest::newRow("tenths only") << std::string("14.03.2024") << std::string("09:10:11,789")
                                 << std::string() << 700;
    QTest::newRow("one digit") << std::string("01.01.2000") << std::string("00:00:00,1")
                               << std::string() << 100;
    QTest::newRow("other separators")
        << std::string("14/03/2024") << std::string("09-10-11.5") << std::string() << 500;
    QTest::newRow("no fraction") << std::string("14.03.2024") << std::string("09:10:11")
                                 << std::string("\"\" is an invalid integer") << 0;
    QTest::newRow("letter") << std::string("14.03.2024") << std::string("09:1x:11,0")
                            << std::string("\"1x\" is an invalid integer") << 0;
    QTest::newRow("day 32") << std::string("32.03.2024") << std::string("09:10:11,0")
                            << std::string("Invalid date") << 0;
    QTest::newRow("29 Feb 2023") << std::string("29.02.2023") << std::string("09:10:11,0")
                                 << std::string("Invalid date") << 0;
    QTest::newRow("hour 24") << std::string("14.03.2024") << std::string("24:00:00,0")
                             << std::string("Invalid time") << 0;
    QTest::newRow("short date") << std::string("14.03.") << std::string("09:10:11,0")
                                << std::string("\"\" is an invalid integer") << 0;
  }
  void parseDatumZeit()
  {
    QFETCH(std::string, datum);
    QFETCH(std::string, zeit);
    QFETCH(std::string, fehler);
    QFETCH(int, msek);
    // Each row either returns a time, and then no error was expected, or throws an EConvertError
    // whose message must match the expected text exactly.
    try {
      const TDateTime t = ParseDatumZeit(datum, zeit);
      QVERIFY2(fehler.empty(), "no error");
      QCOMPARE(DecodeDateTime(t).MSek, msek);
      QCOMPARE(DecodeDateTime(t).Tag, std::stoi(datum.substr(0, 2)));
    } catch (const EConvertError& e) {
      QCOMPARE(std::string(e.what()), fehler);
    }
  }

  // Every rule that ends reading, and the lines that are only skipped.
  void timesLikeParseDatumZeit()
  {
    // Rows over many days: every time as ParseDatumZeit composes it from its texts.
    std::mt19937 zufall(9);
    std::string text = Kopf2;
    std::vector<std::pair<std::string, std::string>> texte;
    double t = 45000;
    for (int i = 0; i < 20000; ++i) {
      // Times advance by 0 to 1999 seconds per row, so 20000 rows span many days.
      t += (zufall() % 2000) / 86400.0;
      const std::string s = FormatDateTime("dd.mm.yyyy hh:nn:ss,zzz", t);
      // The time text is cut to 10, 11 or 12 characters, giving "hh:nn:ss,z", "hh:nn:ss,zz" or
      // "hh:nn:ss,zzz".
      texte.emplace_back(s.substr(0, 10), s.substr(11, 10 + zufall() % 3));
      text += texte.back().first + " " + texte.back().second + ";1;2;\n";
    }
    TMessung m(1);
    Lies(m, text);
    QCOMPARE(m.Zeiten.size(), texte.size());
    // The reader must produce, for each row, the time ParseDatumZeit gives for that row's texts.
    for (size_t i = 0; i < texte.size(); ++i)
      QCOMPARE(m.Zeiten[i], ParseDatumZeit(texte[i].first, texte[i].second));
  }
};

// No GUI application is needed, since these tests only read text.
QTEST_GUILESS_MAIN(TestLogFelder)
#include "tst_logfelder.moc"
