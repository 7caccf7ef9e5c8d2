/*
 * Tests the unit commands that work on lists of data sets read from text: MPNameMitEinheit
 * rewrites a label's unit tag, MPTeslaGauss converts between nT and mG in either direction, and
 * MPHFUmrechnen turns an HF channel into µW/m². Lesen parses literal file contents, so each test
 * starts from known channels and values.
 */
#include <QtTest>

#include "mpbefehle.h"
#include "mpdatei.h"

namespace {
// The text is parsed as if it were a file named a.4PM, and any parse error aborts the run, since
// no test can go on without data.
TMPDatensaetze Lesen(const char* inhalt)
{
  auto e = LeseMPDaten(inhalt, "a.4PM");
  if (!e.Ok()) qFatal("%s", e.Fehler.c_str());
  return std::move(e.Datensaetze);
}
}  // namespace

class TestMPBefehle : public QObject {
  Q_OBJECT
 private slots:
  void unitTags_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neu");
    QTest::newRow("reader's form") << "M1 [nT]"
                                   << "M1 [mG]";
    // The label is cut at the first tag and everything after it is dropped. A label without the
    // tag gets it added after a space, and an empty label becomes the bare tag.
    QTest::newRow("cut at the first tag") << "A [nT] B [nT]"
                                          << "A [mG]";
    QTest::newRow("bare name") << "Bx"
                               << "Bx [mG]";
    QTest::newRow("empty") << ""
                           << "[mG]";
  }
  void unitTags()
  {
    QFETCH(QString, name);
    QFETCH(QString, neu);
    QCOMPARE(QString::fromStdString(MPNameMitEinheit(name.toStdString(), "[nT]", "[mG]")), neu);
  }

  void teslaGaussBothWays()
  {
    // The header codes B, E and b give the three channels. Direction 1 converts only the nT set,
    // dividing by 100 (150 → 1.5, thresholds 20/100/500 → 0.2/1/5), and gives it code 'b'.
    auto ds = Lesen("BEb;x;M1;E1;M2;\n1;t;150;2;3;\n2;t;250;4;5;\n");
    QCOMPARE(MPTeslaGauss(ds, 1), 2);
    QCOMPARE(ds[0]->Bezeichnung, std::string("M1 [mG]"));
    QCOMPARE(ds[0]->EinheitCode, 'b');
    QCOMPARE(ds[0]->Wert(0), 1.5);
    QCOMPARE(ds[0]->Wert(1), 2.5);
    QCOMPARE(ds[0]->Schwelle(1), 0.2);
    QCOMPARE(ds[0]->Schwelle(2), 1.0);
    QCOMPARE(ds[0]->Schwelle(3), 5.0);
    // The data set that was in mG already and the electric one stay as they were.
    QCOMPARE(ds[1]->Bezeichnung, std::string("E1 [V/m]"));
    QCOMPARE(ds[1]->Wert(0), 2.0);
    QCOMPARE(ds[2]->Bezeichnung, std::string("M2 [mG]"));
    QCOMPARE(ds[2]->Wert(0), 3.0);
    // Back: now both mG data sets become nT.
    QCOMPARE(MPTeslaGauss(ds, 2), 1);
    QCOMPARE(ds[0]->Bezeichnung, std::string("M1 [nT]"));
    QCOMPARE(ds[0]->Wert(0), 150.0);
    QCOMPARE(ds[0]->Schwelle(3), 500.0);
    QCOMPARE(ds[2]->Bezeichnung, std::string("M2 [nT]"));
    QCOMPARE(ds[2]->Wert(1), 500.0);
    QCOMPARE(ds[1]->Wert(1), 4.0);
    // Any other direction changes nothing.
    const uint64_t stand = ds[0]->Stand();
    QCOMPARE(MPTeslaGauss(ds, 0), 0);
    // Stand is unchanged, showing direction 0 did not touch the set at all.
    QCOMPARE(ds[0]->Stand(), stand);
  }

  void rfChange()
  {
    auto ds = Lesen("BU;x;M1;R;\n1;t;10;2000;\n2;t;10;-150;\n");
    QVERIFY(MPHatHFKanal(ds));
    // Only the 'U' channel is converted: with factor 0.01, 2000 becomes 20 and -150 becomes -1.5.
    // Its code becomes 'P', its thresholds become 0.1, 10 and 1000, and with no 'U' set left
    // MPHatHFKanal turns false.
    MPHFUmrechnen(ds, 0.01);
    QVERIFY(!MPHatHFKanal(ds));
    QCOMPARE(ds[1]->EinheitCode, 'P');
    QCOMPARE(ds[1]->Bezeichnung, std::string("HF uW/m^2"));
    QCOMPARE(ds[1]->Wert(0), 20.0);
    QCOMPARE(ds[1]->Wert(1), -1.5);
    QCOMPARE(ds[1]->Schwelle(1), 0.1);
    QCOMPARE(ds[1]->Schwelle(2), 10.0);
    QCOMPARE(ds[1]->Schwelle(3), 1000.0);
    QCOMPARE(ds[0]->Wert(0), 10.0);
    QCOMPARE(ds[0]->Bezeichnung, std::string("M1 [nT]"));
  }
};

QTEST_GUILESS_MAIN(TestMPBefehle)
#include "tst_mpbefehle.moc"
