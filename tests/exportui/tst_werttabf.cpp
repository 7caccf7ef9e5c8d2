/*
 * Tests the value table dialog built from a measurement's comments or audio files. The tests cover
 * its default settings, the separators and decimal marks in its text, its recomputing as the view
 * narrows, the multi-point button, and the data sets that button hands to the window it opens. The
 * dialog reads the measurement through Hauptfenster, which each test sets before show() or
 * Berechnen().
 */
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "../export/testmessung.h"
#include "radiogruppe.h"
#include "malen.h"
#include "mavompform.h"
#include "sprache.h"
#include "werttabf.h"

namespace {

QStringList Memo(const TWerttabF& w)
{
  return w.WerteMemo->toPlainText().split('\n');
}

// Two shown channels in nT and V/m and a hidden one, one sample per second, `n` comments.
void Messung(TMessung& m, int kommentare)
{
  Zeitbasis(m, 200);
  Kanal(m, "M1", 'B', [](int i) { return 10 + i % 7; });
  Kanal(
      m, "verdeckt", 'B', [](int) { return 1; }, false);
  Kanal(m, "E", 'E', [](int i) { return 0.5 + (i % 3) / 10.0; });
  for (int i = 0; i < kommentare; ++i) m.AddKommentar("CStelle" + std::to_string(i), 20 + 15 * i);
}

}  // namespace

class TestWerttabF : public QObject {
  Q_OBJECT

 private slots:
  void defaultsAndSettings()
  {
    TMessung m(1);
    Messung(m, 3);
    TWerttabF w;
    w.Hauptfenster = &m;
    w.show();
    QCOMPARE(w.windowTitle(), Q(Sprachtext(wWertetabelleerstellen)));
    QCOMPARE(w.TrennerGB->ItemIndex(), 2);
    QCOMPARE(w.WertArtRG->ItemIndex(), 1);
    QCOMPARE(w.Zeitpunkt->ItemIndex(), 0);
    QCOMPARE(w.OffsetEdit->value(), -3.0);
    QCOMPARE(w.DauerE->value(), 2.9);
    QCOMPARE(w.DecSeparator->ItemIndex(), Dezimaltrenner() == ',' ? 0 : 1);
    QVERIFY(w.DauerBox->isVisible());
    QCOMPARE(w.WerteGB->title(), "3 " + Q(Sprachtext(wWerte)));
    QStringList z = Memo(w);
    // Three comments give the header plus three rows. The hidden channel gets no column.
    QCOMPARE(z.size(), 4);
    QCOMPARE(z[0], QString("\"Datum Uhrzeit\"\tM1\tE"));
    QCOMPARE(z[1].count('\t'), 3);  // date, two cells, label
    QVERIFY(z[1].endsWith("\tStelle0"));
    QVERIFY(!w.MPMButton->isVisible());

    // The current value hides the duration; semicolons and decimal points follow the clicks.
    w.WertArtRG->Knopf(0)->click();
    QVERIFY(!w.DauerBox->isVisible());
    w.TrennerGB->Knopf(1)->click();
    w.DecSeparator->Knopf(1)->click();
    w.OffsetEdit->setValue(0);
    z = Memo(w);
    QCOMPARE(z[0], QString("\"Datum Uhrzeit\";M1;E"));
    // Comment 0 at sample 20: M1 = 10 + 20 % 7 = 16, E = 0.5 + 20 % 3 / 10 = 0.7.
    QVERIFY2(z[1].endsWith(";16.00;0.7000;Stelle0"), qPrintable(z[1]));
    w.TrennerGB->Knopf(0)->click();
    w.DecSeparator->Knopf(0)->click();
    QVERIFY2(Memo(w)[1].endsWith(",\"16,00\",\"0,7000\",Stelle0"), qPrintable(Memo(w)[1]));
  }

  void followsTheMeasurement()
  {
    TMessung m(1);
    Messung(m, 5);
    TWerttabF w;
    w.Hauptfenster = &m;
    w.Berechnen();
    QCOMPARE(w.Zeilen.size(), size_t(5));
    // Of five comments at 20, 35, 50, 65 and 80, only the first two lie up to sample 49.
    m.ViewTo = 49;  // comments at 20 and 35 remain
    w.Berechnen();
    QCOMPARE(w.Zeilen.size(), size_t(2));
    QCOMPARE(w.WerteGB->title(), "2 " + Q(Sprachtext(wWerte)));
    // With only the comment at 20 left, the title drops its count and the memo holds the header
    // and one row.
    m.ViewTo = 25;
    w.Berechnen();
    QCOMPARE(w.WerteGB->title(), Q(Sprachtext(wWerte)));
    QCOMPARE(Memo(w).size(), 2);
  }

  void multiPointButton_data()
  {
    QTest::addColumn<int>("zeilen");
    QTest::newRow("4") << 4;
    QTest::newRow("5") << 5;
    QTest::newRow("6") << 6;
    QTest::newRow("9") << 9;
  }
  void multiPointButton()
  {
    QFETCH(int, zeilen);
    TMessung m(1);
    Messung(m, zeilen);
    QWidget viewer;
    auto* w = new TWerttabF(&viewer);
    w->Hauptfenster = &m;
    w->show();
    // Among 4, 5, 6 and 9 rows, the button is hidden only for 5.
    const bool mp = zeilen != 5;
    QCOMPARE(w->MPMButton->isVisible(), mp);
    if (!mp) return;
    QTest::mouseClick(w->MPMButton, Qt::LeftButton);
    QVERIFY(w->MPFenster);
    const TMPDatensaetze& ds = w->MPFenster->Datensaetze;
    QCOMPARE(ds.size(), size_t(2));
    QCOMPARE(ds[0]->Bezeichnung, std::string("M1"));
    QCOMPARE(ds[1]->Bezeichnung, std::string("E"));
    QCOMPARE(ds[1]->EinheitCode, 'E');
    QCOMPARE(ds[0]->Punktzahl, zeilen);
    QCOMPARE(ds[0]->Schwelle(1), 20.0);
    QCOMPARE(ds[1]->Schwelle(3), 10.0);
    for (int j = 0; j < zeilen; ++j) {
      // Each data set carries the table's own column, value by value.
      QCOMPARE(ds[0]->Wert(j), w->Tabellenwerte[0][size_t(j)]);
      QCOMPARE(ds[1]->Wert(j), w->Tabellenwerte[1][size_t(j)]);
    }
    QCOMPARE(w->MPFenster->parentWidget(), &viewer);
    QVERIFY(w->MPFenster->isVisible());
    w->MPFenster->close();  // frees itself
    // Polls, since the pointer is cleared only once the event loop has handled the close.
    QTRY_VERIFY(!w->MPFenster);
  }

  void audioMomentsByDefault()
  {
    TMessung m(1);
    Messung(m, 1);
    for (int i = 0; i < 2; ++i) {
      auto c = std::make_unique<TRIFFchunk>();
      // Each file holds 500 samples at 100 Hz, 5 s of sound, starting at samples 50 and 90 of the
      // measurement.
      c->Abtastrate = 100;
      c->Samples.assign(500, 128);
      m.Audiodateien.push_back(std::make_unique<TWaveFile>(
          std::move(c), "/x/REC" + std::to_string(i) + ".WAV", m.Zeiten[50 + 40 * i]));
    }
    TWerttabF w;
    w.Hauptfenster = &m;
    w.show();
    QCOMPARE(w.Zeitpunkt->ItemIndex(), 1);
    QVERIFY(Memo(w)[2].endsWith("\tREC1.WAV"));
  }
};

QTEST_MAIN(TestWerttabF)
#include "tst_werttabf.moc"
