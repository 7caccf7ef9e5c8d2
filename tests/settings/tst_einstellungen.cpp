/*
 * Checks the static settings tables through their lookup functions. Every choice row must point at
 * a setting of choice type, and keys are looked up in both directions. A few legacy keys, shared
 * parameter numbers and page assignments are pinned as fixed values. All expected texts are
 * English; initTestCase sets that once.
 */
#include <QtTest>

#include "einstellungen.h"

class TestEinstellungen : public QObject {
  Q_OBJECT
 private slots:
  // AuswahlText and the expected captions follow the global Sprache, so it is fixed to English
  // before any test runs.
  void initTestCase() { Sprache = l_en; }

  void tablesAsTheDeviceExpects()
  {
    // Every choice belongs to a setting that takes choices, and every such setting has some.
    for (const auto& a : Auswahltabelle) {
      QVERIFY(a.Einstellung != eNix);
      QCOMPARE(Einstelltabelle[a.Einstellung].Typ, etAuswahl);
      QVERIFY(a.Schluessel[0] != '\0');
      QVERIFY(!AuswahlText(a).empty());
      // A row with its own text must not also carry a caption. AuswahlText must still give a
      // non-empty text for either kind of row.
      if (a.Text[0] != '\0') QCOMPARE(a.Caption, KeinText);
    }
    for (int i = 1; i < EinstAnzahl; ++i) {
      const auto e = static_cast<TEinstellung>(i);
      // The high byte of every Parameter must be 1.
      QCOMPARE(Einstelltabelle[i].Parameter >> 8, 1);
      QCOMPARE(Einstelltabelle[i].Typ == etAuswahl, !AuswahlIndizes(e).empty());
    }
    // These pin the table's last row and the number of choices of eMesExtIn, so adding or
    // reordering rows shows up here.
    QCOMPARE(Auswahltabelle.back().Einstellung, egefmesgauslz281);
    QCOMPARE(int(AuswahlIndizes(eMesExtIn).size()), 8);
    // Kept as the device and older preset files know them.
    QCOMPARE(QString(Einstelltabelle[eLogIntervall].Schluessel), QString("eLogMitMax"));
    // eXYZsbew shares its parameter number with eLogMitMax.
    QCOMPARE(Einstelltabelle[eXYZsbew].Parameter, Einstelltabelle[eLogMitMax].Parameter);
    QCOMPARE(QString(Einstelltabelle[eErgHolster].Schluessel), QString("eHolster"));
    QCOMPARE(SeiteVon(eMesMagFlussd), esGereinstellungen);
    QCOMPARE(SeiteVon(eErgTausend), esIntern);
    QCOMPARE(SeiteVon(eNix), esNix);
    QCOMPARE(QString::fromStdString(AuswahlText(Auswahltabelle[35])), QString("W/m²"));
  }

  void lookups_data()
  {
    QTest::addColumn<int>("einst");
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("schluessel");
    QTest::newRow("plain") << int(eHochpass) << 3 << "mix";
    // 9 has no choice for eHochpass, so AuswahlSchluessel falls back to the decimal number and
    // AuswahlWert must refuse it.
    QTest::newRow("no choice") << int(eHochpass) << 9 << "9";
    QTest::newRow("negative") << int(eHochpass) << -1 << "-1";
    QTest::newRow("last of two") << int(eMKDat) << 0 << "hfsel";
    // A choice key may itself look like a number: key "80" stands for value 205.
    QTest::newRow("number key") << int(eLaden) << 205 << "80";
    QTest::newRow("whole number") << int(eBatKap279) << 1234 << "1234";
  }
  void lookups()
  {
    QFETCH(int, einst);
    QFETCH(int, wert);
    QFETCH(QString, schluessel);
    const auto e = static_cast<TEinstellung>(einst);
    QCOMPARE(QString::fromStdString(AuswahlSchluessel(e, wert)), schluessel);
    int32_t zurueck = -99;
    const bool istAuswahl = AuswahlWert(e, schluessel.toStdString(), zurueck);
    // A row is a real choice exactly when its key differs from the decimal value. Only then must
    // AuswahlWert succeed and store the value; -99 shows when nothing was stored.
    QCOMPARE(istAuswahl, schluessel != QString::number(wert));
    if (istAuswahl) QCOMPARE(zurueck, wert);
  }

  void settingOfKey()
  {
    QCOMPARE(EinstellungVonSchluessel("eHolster"), eErgHolster);
    QCOMPARE(EinstellungVonSchluessel("eLogMitMax"), eLogIntervall);  // the later row
    // Lookup is case-sensitive, so the lower-case "ehochpass" finds nothing.
    QCOMPARE(EinstellungVonSchluessel("ehochpass"), eNix);
    // NAME is a field of preset lines, not a setting.
    QCOMPARE(EinstellungVonSchluessel("NAME"), eNix);
    QCOMPARE(EinstellungVonSchluessel(""), eNix);
  }
};

QTEST_GUILESS_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
