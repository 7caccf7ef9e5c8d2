/*
 * Tests the HF unit dialog THFEinheitF: its caption in each language, how many entries its three
 * combo boxes hold, what is preselected, and the factor HFFaktor computes from the current model,
 * range and voltage indices. Each test builds a fresh dialog after setting the global Sprache, and
 * cleanup puts Sprache back to English.
 */
#include <QComboBox>
#include <QtTest>

#include "hfeinheitdialog.h"
#include "sprache.h"

class TestHFEinheitDialog : public QObject {
  Q_OBJECT
 private slots:
  // Sprache is global and outlives each test, so resetting it keeps a language chosen by a caption
  // row from reaching later tests.
  void cleanup() { Sprache = l_en; }

  void preselection()
  {
    Sprache = l_en;
    THFEinheitF d;
    QCOMPARE(d.windowTitle(), QString("Select HF unit"));
    QCOMPARE(d.HFScombo->count(), 2);
    QCOMPARE(d.HFCombo->count(), 7);
    QCOMPARE(d.ASCombo->count(), 2);
    QCOMPARE(d.HFCombo->currentText(), QString("HF 20.00 µW/m²"));
    QCOMPARE(d.ASCombo->currentText(), QString("2 V"));
    // 20 µW/m² range, standalone, 2 V: 2000 mV read as 20 µW/m².
    QCOMPARE(d.HFFaktor(), 0.01);
  }

  // A caption in the user's language, in the viewer and in the multi-point window alike.
  void caption_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("titel");
    QTest::newRow("de") << int(l_de) << QString("HF-Einheit festlegen");
    QTest::newRow("en") << int(l_en) << QString("Select HF unit");
    QTest::newRow("fr") << int(l_fr) << QString("Définir l'unité HF");
    QTest::newRow("es") << int(l_es) << QString("Definir unidad HF");
  }
  void caption()
  {
    QFETCH(int, sprache);
    QFETCH(QString, titel);
    // The language must be set before the dialog is built, because the test expects the caption to
    // match it right after construction.
    Sprache = TLanguage(sprache);
    THFEinheitF d;
    QCOMPARE(d.windowTitle(), titel);
  }

  void factors_data()
  {
    // Each row names combo indices, not values: modell 0 is standalone and 1 combined, as the row
    // names read, with bereich and spannung indexing the range and voltage lists.
    QTest::addColumn<int>("modell");
    QTest::addColumn<int>("bereich");
    QTest::addColumn<int>("spannung");
    QTest::addColumn<double>("faktor");
    QTest::newRow("standalone 200 uW 1 V") << 0 << 2 << 1 << 0.2;
    QTest::newRow("combined 2 uW 2 V") << 1 << 0 << 0 << 0.004;
    QTest::newRow("combined 2000 mW 1 V") << 1 << 6 << 1 << 8000.0;
  }
  void factors()
  {
    QFETCH(int, modell);
    QFETCH(int, bereich);
    QFETCH(int, spannung);
    QFETCH(double, faktor);
    THFEinheitF d;
    // Indices are set directly on the combos with no dialog run, so HFFaktor is checked against
    // the current selections alone.
    d.HFScombo->setCurrentIndex(modell);
    d.HFCombo->setCurrentIndex(bereich);
    d.ASCombo->setCurrentIndex(spannung);
    QCOMPARE(d.HFFaktor(), faktor);
  }
};

QTEST_MAIN(TestHFEinheitDialog)
#include "tst_hfeinheitdialog.moc"
