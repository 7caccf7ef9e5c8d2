/*
 * Unit tests for TKanal, a channel of float samples with per-sample marks, a unit code, a
 * localized display name, a sum over subchannels and a text form of its edge criterion. Each slot
 * builds its own channels. Only the global language Sprache is shared between slots, so cleanup
 * puts it back to English after every slot.
 */
#include <QtTest>

#include "einheiten.h"
#include "kanal.h"
#include "sprache.h"
#include "zahlformat.h"

class TestKanal : public QObject {
  Q_OBJECT
 private slots:
  // displayName switches Sprache to German; later slots expect "Total", so the language is reset
  // here after each slot.
  void cleanup() { Sprache = l_en; }

  void newChannel()
  {
    TKanal k("X", 'B');
    QCOMPARE(QString::fromStdString(k.Name), QString("X"));
    QCOMPARE(QString::fromStdString(k.GetEinheit()), QString("nT"));
    QCOMPARE(k.StatParams.Schwelle, -1.0);
    QCOMPARE(k.Anzahl(), 0);
    QVERIFY(!k.StatsGueltig);
    QVERIFY(k.Stats.Params != k.StatParams);  // so the first UpdateStats computes
  }

  // Each code maps to its unit text, and SetEinheit on that text maps back. 'e' and 'E' share
  // "V/m", so the text comes back as 'E'. An unknown code such as 'x' is kept by GetEinheitCode
  // but has empty text, which reads back as '_'.
  void unitTable_data()
  {
    QTest::addColumn<char>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("back");
    QTest::newRow("B") << 'B' << "nT" << 'B';
    QTest::newRow("b") << 'b' << "mG" << 'b';
    QTest::newRow("m") << 'm' << "µT" << 'm';
    QTest::newRow("E") << 'E' << "V/m" << 'E';
    QTest::newRow("e gives E back") << 'e' << "V/m" << 'E';
    QTest::newRow("D") << 'D' << "mV/m" << 'D';
    QTest::newRow("P") << 'P' << "uW/m^2" << 'P';
    QTest::newRow("U") << 'U' << "mV" << 'U';
    QTest::newRow("u") << 'u' << "V" << 'u';
    QTest::newRow("f") << 'f' << "Hz" << 'f';
    QTest::newRow("_") << '_' << "" << '_';
    QTest::newRow("unknown") << 'x' << "" << '_';
  }
  void unitTable()
  {
    QFETCH(char, code);
    QFETCH(QString, text);
    QFETCH(char, back);
    TKanal k("X", code);
    QCOMPARE(k.GetEinheitCode(), code);
    QCOMPARE(QString::fromStdString(k.GetEinheit()), text);
    k.SetEinheit(text.toStdString());
    QCOMPARE(k.GetEinheitCode(), back);
  }

  // Matching is case-sensitive, so "nt" is not "nT". Text outside the table gives code '_' while
  // GetEinheit still returns the text as set.
  void unitTextOutsideTable()
  {
    TKanal k("X", 'B');
    k.SetEinheit("nt");
    QCOMPARE(k.GetEinheitCode(), '_');
    QCOMPARE(QString::fromStdString(k.GetEinheit()), QString("nt"));
    k.SetEinheit("kA/m");
    QCOMPARE(k.GetEinheitCode(), '_');
  }

  // The second argument picks one of three levels, 0 to 2; level 3 gives 0. 'f' has 0 even at
  // level 0.
  void thresholds()
  {
    QCOMPARE(Bewertungsschwellen('B', 0), 20.0);
    QCOMPARE(Bewertungsschwellen('B', 2), 500.0);
    QCOMPARE(Bewertungsschwellen('b', 0), 0.2);
    QCOMPARE(Bewertungsschwellen('E', 1), 1.5);
    QCOMPARE(Bewertungsschwellen('e', 2), 50.0);
    QCOMPARE(Bewertungsschwellen('P', 0), 0.1);
    QCOMPARE(Bewertungsschwellen('u', 1), 500.0);
    QCOMPARE(Bewertungsschwellen('f', 0), 0.0);
    QCOMPARE(Bewertungsschwellen('B', 3), 0.0);
  }

  // Only the exact name "3D" shows the localized sum label ("Total", or "Summe" in German). "3d"
  // keeps its name, and Name itself stays "3D".
  void displayName()
  {
    TKanal summe("3D", 'B'), klein("3d", 'B');
    QCOMPARE(QString::fromStdString(summe.GetName()), QString("Total"));
    Sprache = l_de;
    QCOMPARE(QString::fromStdString(summe.GetName()), QString("Summe"));
    QCOMPARE(QString::fromStdString(klein.GetName()), QString("3d"));
    QCOMPARE(QString::fromStdString(summe.Name), QString("3D"));
  }

  // Werte and Marken are resized together: growing pads with zeros, shrinking cuts from the end,
  // and a negative count gives 0.
  void setAnzahl()
  {
    TKanal k("X", 'B');
    k.SetAnzahl(2);
    k.Werte = {1.5f, 2.5f};
    k.Marken = {1, 0};
    k.SetAnzahl(4);
    QCOMPARE(k.Anzahl(), 4);
    QCOMPARE(k.Werte, (std::vector<float>{1.5f, 2.5f, 0, 0}));
    QCOMPARE(k.Marken, (std::vector<uint8_t>{1, 0, 0, 0}));
    k.SetAnzahl(1);
    QCOMPARE(k.Werte, std::vector<float>{1.5f});
    QCOMPARE(k.Marken.size(), size_t(1));
    k.SetAnzahl(-3);
    QCOMPARE(k.Anzahl(), 0);
  }

  // Berechne3D takes the root of the sum of squares per sample: sqrt(3²+4²+12²) = 13 and
  // sqrt(0+0+(-2)²) = 2. The sum's marks come out 0 even though a and c carry marks.
  void sumChannel()
  {
    TKanal a("A", 'B'), b("B", 'B'), c("C", 'B'), s("3D", 'B');
    a.Werte = {3, 0}, b.Werte = {4, 0}, c.Werte = {12, -2};
    a.Marken = {1, 0}, b.Marken = {0, 0}, c.Marken = {0, 1};
    a.StatParams.Art = fs_relAnst;
    s.AddUnterkanal(&a);
    QCOMPARE(s.StatParams.Art, fs_relAnst);  // takes over the source's parameters
    s.AddUnterkanal(&b);
    s.AddUnterkanal(&c);
    s.Berechne3D();
    QCOMPARE(s.Werte, (std::vector<float>{13, 2}));
    QCOMPARE(s.Marken, (std::vector<uint8_t>{0, 0}));

    // A sum of a sum recomputes the inner one first.
    TKanal t("T", 'B');
    // With a = 6 the inner sum becomes sqrt(36+16+144) = 14, and a sum over that single channel
    // equals it.
    t.AddUnterkanal(&s);
    a.Werte = {6, 0};
    t.Berechne3D();
    QCOMPARE(s.Werte[0], 14.f);
    QCOMPARE(t.Werte, s.Werte);

    // A channel without subchannels keeps its samples.
    TKanal leer("L", 'B');
    leer.Werte = {7};
    leer.Berechne3D();
    QCOMPARE(leer.Werte, std::vector<float>{7});
  }

  // Fields: name, display name, criterion number (fs_schwelle is 3, the default is 0) and the
  // threshold with 16 decimals and a four-digit exponent. Fields holding a blank, including a
  // positive threshold's leading blank, are quoted.
  void edgeCriterionText()
  {
    TKanal k("X Y", 'B');
    k.StatParams.Art = fs_schwelle;
    k.StatParams.Schwelle = 1.5;
    QCOMPARE(QString::fromStdString(k.FlankenkritText()),
             QString("\"X Y\",\"X Y\",3,\" 1.5000000000000000E+0000\""));
    TKanal s("3D", 'B');
    QCOMPARE(QString::fromStdString(s.FlankenkritText()),
             QString("3D,Total,0,-1.0000000000000000E+0000"));
  }

  // Each threshold, down to 1e-300, survives writing and reading bit for bit, even with a comma
  // and quotes in the name.
  void edgeCriterionRoundTrip()
  {
    for (double x : {0.0, 0.1, 79.154759474226501, 1e-300, 12345678.9, -1.0}) {
      TKanal a("A,\"q\"", 'B'), b("B", 'B');
      a.StatParams.Art = fs_steigung;
      a.StatParams.Schwelle = x;
      b.SetFlankenkrit(a.FlankenkritText());
      QCOMPARE(b.StatParams.Art, fs_steigung);
      QCOMPARE(b.StatParams.Schwelle, x);
    }
  }

  // With only three fields nothing changes. A threshold that does not read as a number gives
  // criterion 3 with 0. A criterion that is no number throws EConvertError.
  void edgeCriterionReading()
  {
    TKanal k("X", 'B');
    k.StatParams.Art = fs_relAnst;
    k.StatParams.Schwelle = 2;
    k.SetFlankenkrit("X,X,3");
    QCOMPARE(k.StatParams.Art, fs_relAnst);
    QCOMPARE(k.StatParams.Schwelle, 2.0);
    k.SetFlankenkrit("X,X,3,abc");
    QCOMPARE(k.StatParams.Art, fs_schwelle);
    QCOMPARE(k.StatParams.Schwelle, 0.0);
    k.SetFlankenkrit(" X X 0 \" 2.5E+0000\"");  // blanks separate as well
    QCOMPARE(k.StatParams.Art, fs_absAnst);
    QCOMPARE(k.StatParams.Schwelle, 2.5);
    QVERIFY_THROWS_EXCEPTION(EConvertError, k.SetFlankenkrit("X,X,drei,1"));
  }
};

QTEST_APPLESS_MAIN(TestKanal)
#include "tst_kanal.moc"
