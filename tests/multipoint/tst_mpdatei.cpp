/*
 * Tests the multipoint reader LeseMPDaten, the name test IstMPDateiname, the number parser MPZahl
 * and the file-level LeseMPDatei. The reader turns a header line and then point lines into one
 * data set per channel. The header holds one unit letter per channel, a skipped field and the
 * channel names; each point line holds a number, a time and one value per channel. A result
 * reports Ok, a message in Fehler, its line in FehlerZeile and the data sets read so far.
 * Punktzeilen generates point lines, and Namen lists the channel names with their unit suffix.
 */
#include <QtTest>
#include <sstream>

#include "mpdatei.h"
#include "sprache.h"

namespace {
// Line p starts with p+1 and a time, then for field f holds the value 10·(f+1)+p with a decimal
// comma; e.g. field 1 at point 8 reads 28,5.
std::string Punktzeilen(int anzahl, int felder = 3)
{
  std::string s;
  for (int p = 0; p < anzahl; ++p) {
    s += std::to_string(p + 1) + ";10:00:0" + std::to_string(p % 10);
    for (int f = 0; f < felder; ++f) s += ";" + std::to_string(10 * (f + 1) + p) + ",5";
    s += ";\n";
  }
  return s;
}

QStringList Namen(const TMPLesergebnis& e)
{
  QStringList l;
  for (const auto& ds : e.Datensaetze) l << QString::fromStdString(ds->Bezeichnung);
  return l;
}
}  // namespace

class TestMPDatei : public QObject {
  Q_OBJECT
 private slots:
  void ninePoints()
  {
    const auto e = LeseMPDaten("BBE;x;M1;M2;E1;\n" + Punktzeilen(9), "a.9pm");
    QVERIFY2(e.Ok(), e.Fehler.c_str());
    // B channels get the suffix [nT] and thresholds 20/100/500; E channels get [V/m] and
    // 0.3/1.5/10.
    QCOMPARE(Namen(e), (QStringList{"M1 [nT]", "M2 [nT]", "E1 [V/m]"}));
    const double schwellen[3][3] = {{20, 100, 500}, {20, 100, 500}, {0.3, 1.5, 10}};
    for (int i = 0; i < 3; ++i) {
      const TMPDataSet& ds = *e.Datensaetze[i];
      QCOMPARE(ds.Punktzahl, 9);
      for (int k = 0; k < 3; ++k) QCOMPARE(ds.Schwelle(k + 1), schwellen[i][k]);
    }
    QCOMPARE(e.Datensaetze[0]->EinheitCode, 'B');
    QCOMPARE(e.Datensaetze[2]->EinheitCode, 'E');
    QCOMPARE(e.Datensaetze[0]->Wert(0), 10.5);
    QCOMPARE(e.Datensaetze[1]->Wert(8), 28.5);
    QCOMPARE(e.Datensaetze[2]->Wert(4), 34.5);
  }

  void pointCountFromTheExtension_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("punkte");
    QTest::newRow(".4pm") << "a.4pm" << 4;
    QTest::newRow(".4PM") << "/x/a.4PM" << 4;
    QTest::newRow(".6pm") << "a.6pm" << 6;
    // A digit before PM in the extension fixes the point count, here 4 or 6. With 9, a letter or
    // no extension, the count is the number of point lines read.
    QTest::newRow(".9PM counts lines") << "a.9PM" << 9;
    QTest::newRow(".xPM counts lines") << "a.xPM" << 9;
    QTest::newRow("no extension") << "datei" << 9;
  }
  void pointCountFromTheExtension()
  {
    QFETCH(QString, name);
    QFETCH(int, punkte);
    const auto e = LeseMPDaten("BBE;x;M1;M2;E1;\n" + Punktzeilen(9), name.toStdString());
    QVERIFY(e.Ok());
    for (const auto& ds : e.Datensaetze) QCOMPARE(ds->Punktzahl, punkte);
  }

  void recognisedNames_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mp");
    QTest::newRow("4PM") << "a.4PM" << true;
    QTest::newRow("9pm") << "/tmp/x.y/a.9pm" << true;
    // Only the extension of the last path part is examined; a.PM is refused while a.4PMX is
    // accepted.
    QTest::newRow("PM too short") << "a.PM" << false;
    QTest::newRow("longer") << "a.4PMX" << true;
    QTest::newRow("log") << "a.txt" << false;
    QTest::newRow("dot in folder") << "/tmp/a.4PM/log" << false;
  }
  void recognisedNames()
  {
    QFETCH(QString, name);
    QFETCH(bool, mp);
    QCOMPARE(IstMPDateiname(name.toStdString()), mp);
  }

  void groupingByUnit_data()
  {
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<QStringList>("reihe");
    // Once the file is read to its end, the reader reorders channels by unit. In these rows B
    // channels move ahead of E and a U channel goes last, while EBB keeps the header's order.
    QTest::newRow("EBB keeps its order") << "EBB;x;E1;M1;M2;" << QStringList{"E1", "M1", "M2"};
    QTest::newRow("BEB") << "BEB;x;M1;E1;M2;" << QStringList{"M1", "M2", "E1"};
    QTest::newRow("BEEBB") << "BEEBB;x;M1;E1;E2;M2;M3;"
                           << QStringList{"M1", "M2", "M3", "E1", "E2"};
    QTest::newRow("BUEB") << "BUEB;x;M1;R1;E1;M2;" << QStringList{"M1", "M2", "E1", "R1"};
  }
  void groupingByUnit()
  {
    QFETCH(QString, kopf);
    QFETCH(QStringList, reihe);
    // Each row gets as many value fields as it has channels; section keeps only the name before
    // the unit suffix.
    const auto e = LeseMPDaten(kopf.toStdString() + "\n" + Punktzeilen(4, reihe.size()), "a.4PM");
    QVERIFY(e.Ok());
    QStringList namen;
    for (const auto& ds : e.Datensaetze)
      namen << QString::fromStdString(ds->Bezeichnung).section(' ', 0, 0);
    QCOMPARE(namen, reihe);
  }

  void numbers_data()
  {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<double>("wert");
    QTest::newRow("comma") << "1,5" << 1.5;
    QTest::newRow("point") << "1.5" << 1.5;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("exponent") << "-2,5e3" << -2500.0;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("leading tab") << "\t7" << 7.0;
    QTest::newRow("fraction only") << ",5" << 0.5;
    QTest::newRow("trailing point") << "5," << 5.0;
    // Anything beyond a plain decimal with one separator, an optional sign and exponent, and
    // leading blanks reads as 0. That includes inf, nan, hex and values past the range of double.
    QTest::newRow("two separators") << "1,5,3" << 0.0;
    QTest::newRow("trailing letters") << "12V" << 0.0;
    QTest::newRow("open exponent") << "1e" << 0.0;
    QTest::newRow("double sign") << "--1" << 0.0;
    QTest::newRow("infinity") << "inf" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("hex") << "0x10" << 0.0;
    QTest::newRow("beyond double") << "1e400" << 0.0;
  }
  void numbers()
  {
    QFETCH(QString, feld);
    QFETCH(double, wert);
    QCOMPARE(MPZahl(feld.toStdString()), wert);
  }

  void numbersInAFile()
  {
    // A quoted field may hold blanks; a malformed number is no error.
    const auto e = LeseMPDaten("BB;x;M1;M2;\n1;t;1,5;abc;\n2;t;\" 2,25\";;\n", "a.4PM");
    QVERIFY(e.Ok());
    QCOMPARE(e.Datensaetze[0]->Wert(0), 1.5);
    QCOMPARE(e.Datensaetze[1]->Wert(0), 0.0);
    QCOMPARE(e.Datensaetze[0]->Wert(1), 2.25);
    QCOMPARE(e.Datensaetze[1]->Wert(1), 0.0);
  }

  void namesWithBlanks()
  {
    // Unquoted, a two-word name becomes two fields and shifts everything after it.
    const auto e = LeseMPDaten("BE;x;Bett links;E1;\n1;t;5;0,4;7;\n", "a.9PM");
    QVERIFY(e.Ok());
    // Bett and links take the unit letters B and E, so E1 is left without a letter and gets an
    // empty suffix; the 0,4 lands in links.
    QCOMPARE(Namen(e), (QStringList{"Bett [nT]", "links [V/m]", "E1 []"}));
    QCOMPARE(e.Datensaetze[1]->Wert(0), 0.4);
    const auto q = LeseMPDaten("BE;x;\"Bett links\";E1;\n1;t;5;0,4;\n", "a.9PM");
    QVERIFY(q.Ok());
    QCOMPARE(Namen(q), (QStringList{"Bett links [nT]", "E1 [V/m]"}));
    // .9PM counts lines, and one point line was given.
    QCOMPARE(q.Datensaetze[0]->Punktzahl, 1);
  }

  void lineEnds()
  {
    // The byte order mark is skipped, CRLF ends lines and the last line needs no line end. With no
    // extension, the two lines set the point count.
    const auto e = LeseMPDaten(
        "\xEF\xBB\xBF"
        "BE;x;M1;E1;\r\n1;t;5;0,4;\r\n2;t;6;0,5;",
        "a");
    QVERIFY(e.Ok());
    QCOMPARE(e.Datensaetze[0]->EinheitCode, 'B');
    QCOMPARE(e.Datensaetze[0]->Punktzahl, 2);
    QCOMPARE(e.Datensaetze[1]->Wert(1), 0.5);
  }

  void headerWithoutChannels()
  {
    // Three fields name no channel; the point lines are still needed.
    const auto e = LeseMPDaten("B;x;\n\n", "a.9PM");
    QVERIFY(e.Ok());
    QVERIFY(e.Datensaetze.empty());
    // Without the empty line after the header there is no point line at all.
    QCOMPARE(LeseMPDaten("B;x;\n", "a.9PM").Fehler, std::string("not enought points"));
  }

  void errors_data()
  {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("kanaele");
    QTest::newRow("two header fields") << "BB;x\n1;t;1;2;\n"
                                       << "Bad Header BB;x" << 1 << 0;
    QTest::newRow("empty file") << ""
                                << "Bad Header " << 1 << 0;
    QTest::newRow("header only") << "BB;x;M1;M2;"
                                 << "not enought points" << 2 << 2;
    QTest::newRow("header and line end") << "BB;x;M1;M2;\r\n"
                                         << "not enought points" << 2 << 2;
    QTest::newRow("eleven points") << QString::fromStdString("BB;x;M1;M2;\n" + Punktzeilen(11, 2))
                                   << "to many points" << 12 << 2;
    QTest::newRow("eleventh line empty")
        << QString::fromStdString("BB;x;M1;M2;\n" + Punktzeilen(10, 2) + "\n") << "to many points"
        << 12 << 2;
    QTest::newRow("short point line") << "BB;x;M1;M2;\n1;t;1;2;\n2;t;3\n"
                                      << "Line 3: 3 fields, 4 expected\n2;t;3" << 3 << 2;
    QTest::newRow("empty point line") << "BB;x;M1;M2;\n1;t;1;2;\n\n3;t;1;2;\n"
                                      << "Line 3: 0 fields, 4 expected\n"
                                      << 3 << 2;
  }
  void errors()
  {
    QFETCH(QString, inhalt);
    QFETCH(QString, meldung);
    QFETCH(int, zeile);
    QFETCH(int, kanaele);
    const auto e = LeseMPDaten(inhalt.toStdString(), "a.9PM");
    QCOMPARE(QString::fromStdString(e.Fehler), meldung);
    QCOMPARE(e.FehlerZeile, zeile);
    QCOMPARE(int(e.Datensaetze.size()), kanaele);
    // What was read stays, but draws no point map.
    for (const auto& ds : e.Datensaetze) QCOMPARE(ds->Punktzahl, 0);
  }

  void keepsValuesReadBeforeAnError()
  {
    const auto e = LeseMPDaten("EB;x;E1;M1;\n1;t;1;2;\n2;t;3;4;\n3;t\n", "a.4PM");
    QVERIFY(!e.Ok());
    // Not grouped, as the file was not read to its end.
    QCOMPARE(Namen(e), (QStringList{"E1 [V/m]", "M1 [nT]"}));
    QCOMPARE(e.Datensaetze[0]->Wert(1), 3.0);
    QCOMPARE(e.Datensaetze[1]->Wert(1), 4.0);
    QCOMPARE(e.Datensaetze[1]->Wert(2), 0.0);
  }

  void tenPointsAreAllowed()
  {
    const auto e = LeseMPDaten("BB;x;M1;M2;\n" + Punktzeilen(10, 2), "a.9PM");
    QVERIFY(e.Ok());
    QCOMPARE(e.Datensaetze[0]->Punktzahl, 10);
    // Channel 2 at point 9: 20 + 9 + 0.5.
    QCOMPARE(e.Datensaetze[1]->Wert(9), 29.5);
  }

  void unitCodesBeyondTheLetters()
  {
    const auto e = LeseMPDaten("B;x;M1;X;\n1;t;1;2;\n", "a.9PM");
    QVERIFY(e.Ok());
    // The header gives a letter only for the first channel, so channel X gets a blank code, an
    // empty suffix and a third threshold of 0.
    QCOMPARE(e.Datensaetze[1]->EinheitCode, ' ');
    QCOMPARE(e.Datensaetze[1]->Bezeichnung, std::string("X []"));
    QCOMPARE(e.Datensaetze[1]->Schwelle(3), 0.0);
  }

  void hugeInput()
  {
    // Too large as a whole, or too many channels: refused with a clear message, nothing kept.
    std::string gross(MPMaxDateigroesse + 1, 'B');
    std::istringstream in(gross);
    // The stream overload is fed one byte over MPMaxDateigroesse; the next header then has
    // MPMaxKanaele + 1 channels.
    auto e = LeseMPDaten(in, "a.9PM");
    QVERIFY(QString::fromStdString(e.Fehler).startsWith("File too large"));
    QVERIFY(e.Datensaetze.empty());
    std::string kopf = "B;x";
    for (int i = 0; i <= MPMaxKanaele; ++i) kopf += ";k";
    e = LeseMPDaten(kopf + ";\n1;t\n", "a.9PM");
    QVERIFY(QString::fromStdString(e.Fehler).startsWith("Too many channels"));
    QVERIFY(e.Datensaetze.empty());
  }

  // The reader's own messages follow the user's language; its specified texts do not.
  void messagesInTheUserLanguage_data()
  {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    std::string kopf = "B;x";
    for (int i = 0; i <= MPMaxKanaele; ++i) kopf += ";k";
    QTest::newRow("short line") << QByteArray("BB;x;M1;M2;\n1;t;1;2;\n2;t;3\n")
                                << "Zeile 3: 3 Felder, 4 erwartet\n2;t;3";
    QTest::newRow("too many channels") << QByteArray::fromStdString(kopf + ";\n1;t\n")
                                       << "Zu viele Kanäle in der Kopfzeile: 1001 (höchstens 1000)";
    // The limits in these texts, 1000 channels and 1048576 bytes, are MPMaxKanaele and
    // MPMaxDateigroesse.
    QTest::newRow("too large") << QByteArray(MPMaxDateigroesse + 1, 'B')
                               << "Datei zu groß für eine Mehrpunktdatei (mehr als 1048576 Bytes)";
    QTest::newRow("specified text") << QByteArray("BB;x;M1;M2;") << "not enought points";
  }
  void messagesInTheUserLanguage()
  {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    // Sprache is restored before comparing, because a failing QCOMPARE returns at once and would
    // leave German for every later test.
    Sprache = l_de;
    const auto e = LeseMPDaten(inhalt.toStdString(), "a.4PM");
    Sprache = l_en;
    QCOMPARE(QString::fromStdString(e.Fehler), meldung);
  }

  void fromAFile()
  {
    const auto e = LeseMPDatei(ZYV_TESTDATA "/multipoint/wand.4PM");
    QVERIFY2(e.Ok(), e.Fehler.c_str());
    QCOMPARE(Namen(e), (QStringList{"Bx [nT]", "B3D [nT]", "E [V/m]"}));
    QCOMPARE(e.Datensaetze[0]->Punktzahl, 4);
    QCOMPARE(e.Datensaetze[1]->Wert(3), 12.0);
    const auto f = LeseMPDatei(ZYV_TESTDATA "/multipoint/gibtsnicht.4PM");
    QVERIFY(QString::fromStdString(f.Fehler).startsWith("Cannot open"));
    QVERIFY(f.Datensaetze.empty());
    // A directory path fails with Cannot read rather than Cannot open.
    const auto g = LeseMPDatei(ZYV_TESTDATA "/multipoint");
    QVERIFY2(QString::fromStdString(g.Fehler).startsWith("Cannot read"), g.Fehler.c_str());
  }
};

QTEST_GUILESS_MAIN(TestMPDatei)
#include "tst_mpdatei.moc"
