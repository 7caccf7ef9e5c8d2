/*
 * Drives the channel dialogs through their widgets. It tests the unit-conversion form with its
 * example points, fitted coefficients and plot, the edge-criterion form with its per-criterion
 * defaults and change reports, and the time-span form with its masked date edits. ModalHook takes
 * the place of showing a dialog modally and returns its result. cleanup resets the hook and the
 * language after each test, so neither carries over into the next test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "einheitenform.h"
#include "flkritform.h"
#include "kanal.h"
#include "modal.h"
#include "sprache.h"
#include "vonbisform.h"
#include "zahlformat.h"

namespace {
bool Nahe(double a, double b)
{
  return qAbs(a - b) < 1e-9;
}
}  // namespace

class TestKanaldialoge : public QObject {
  Q_OBJECT
 private slots:
  void cleanup()
  {
    ModalHook = nullptr;
    Sprache = l_en;
  }

  // --- unit conversion ---

  void unitsOpenWithPowerDensity()
  {
    TEinheitenform f;
    f.Beispiele[0].x = 0;
    f.Beispiele[1].x = 100;
    f.Beispiele[2].x = 400;
    f.Quadrat = f.Linear = f.Offset = 0;
    f.sqrtFaktor = 19.4164;
    f.Einheit = "mV/m";
    int gezeigt = 0;
    // The hook counts the calls for this dialog and rejects, so Ausfuehren runs its setup without
    // blocking.
    ModalHook = [&](QDialog& d) {
      gezeigt += &d == &f;
      return int(QDialog::Rejected);
    };
    QCOMPARE(f.Ausfuehren(), int(QDialog::Rejected));
    QCOMPARE(gezeigt, 1);
    // The outputs come from the formula: 19.4164·√100 = 194.164 and 19.4164·√400 = 388.328. While
    // a root term is set, the outputs are computed and so are disabled.
    QCOMPARE(f.bspw0y->value(), 0.0);
    QCOMPARE(f.bspw1y->value(), 194.164);
    QCOMPARE(f.bspw2y->value(), 388.328);
    QCOMPARE(f.bspw2x->value(), 400.0);
    QCOMPARE(f.sqrtEdit->value(), 19.4164);
    QVERIFY(!f.bspw0y->isEnabled() && !f.bspw1y->isEnabled() && !f.bspw2y->isEnabled());
    QCOMPARE(f.EinheitenCombo->currentText(), QString("mV/m"));

    // With a root term an input change recomputes its output: the root of the magnitude.
    f.sqrtEdit->setValue(1);
    // A changed input recomputes only its own output (√|−4| = 2) and does not refit, so Linear
    // stays 0.
    f.Bspw0x->setValue(-4);
    QCOMPARE(f.Beispiele[0].y, 2.0);
    QCOMPARE(f.bspw0y->value(), 2.0);
    QCOMPARE(f.Linear, 0.0);

    // Any typed unit is taken.
    f.EinheitenCombo->setEditText("kA/m");
    QCOMPARE(f.Einheit, QString("kA/m"));
  }

  void unitsFitFromExamples()
  {
    TEinheitenform f;
    f.Beispiele = {{{0, 0}, {100, 0}, {400, 0}}};
    f.Quadrat = f.Linear = f.Offset = 0;
    f.sqrtFaktor = 19.4164;
    f.FormShow();
    // A root factor of zero enables the outputs, and after that each output change fits the
    // coefficients from the three points.
    f.sqrtEdit->setValue(0);
    QVERIFY(f.bspw0y->isEnabled());
    QCOMPARE(f.bspw1y->value(), 0.0);
    f.Bspw0x->setValue(0);
    f.bspw1x->setValue(5);
    f.bspw2x->setValue(10);
    f.bspw0y->setValue(0);
    f.bspw1y->setValue(5);
    f.bspw2y->setValue(10);
    QVERIFY(Nahe(f.Quadrat, 0) && Nahe(f.Linear, 1) && Nahe(f.Offset, 0));
    QCOMPARE(f.LinearEdit->value(), 1.0);
    QCOMPARE(f.QuadratEdit->value(), 0.0);
    QCOMPARE(f.bspw2y->value(), 10.0);

    // A parabola through (0,1), (5,26), (10,101).
    f.bspw0y->setValue(1);
    f.bspw1y->setValue(26);
    f.bspw2y->setValue(101);
    // The points (0,1), (5,26) and (10,101) fit x² + 1.
    QCOMPARE(f.QuadratEdit->value(), 1.0);
    QCOMPARE(f.LinearEdit->value(), 0.0);
    QCOMPARE(f.OffsetEdit->value(), 1.0);

    // Two equal inputs: changing an output keeps the coefficients.
    f.bspw1x->setValue(10);
    // With inputs 10 and 10 the fit is refused, so the coefficients stay and Formel() still gives
    // 3² + 1 = 10.
    f.bspw2y->setValue(50);
    QCOMPARE(f.QuadratEdit->value(), 1.0);
    QCOMPARE(f.OffsetEdit->value(), 1.0);
    QCOMPARE(f.Formel().Wert(3), 10.0);
  }

  void unitsPlot()
  {
    TEinheitenform f;  // y = x, examples 0, 5, 10
    f.FormShow();
    // A blue background shows which pixels the plot paints.
    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    {
      QPainter p(&bild);
      f.PaintBox1Paint(p, 400, 300);
    }
    // The box 50..360 × 50..260 is white inside, with a black frame.
    QCOMPARE(bild.pixelColor(49, 100), QColor(Qt::blue));
    QCOMPARE(bild.pixelColor(50, 100), QColor(Qt::black));
    QCOMPARE(bild.pixelColor(300, 80), QColor(Qt::white));
    // The curve y = x over 0..10 runs from the bottom-left to the top-right corner.
    const int y = 260 - NaechsteGanzzahl(100.0 / 310 * 210);  // column 100
    QCOMPARE(bild.pixelColor(150, y), QColor(Qt::black));
    QCOMPARE(bild.pixelColor(150, y - 3), QColor(Qt::white));
    // The dotted grey line from the middle example (5, 5) down to y = 0.
    int grau = 0;
    // The middle example, x = 5, lies at column 50 + 155 = 205, and its grey dots are counted
    // below the curve's point at that column.
    for (int yy = 160; yy < 255; ++yy) grau += bild.pixelColor(205, yy) == QColor(0x88, 0x88, 0x88);
    QVERIFY(grau > 20);

    // Coefficients far beyond any pixel paint without failing.
    f.QuadratEdit->setValue(1e99);
    QPainter p(&bild);
    f.PaintBox1Paint(p, 400, 300);
    f.PaintBox1Paint(p, 60, 60);
  }

  // --- edge criteria ---

  void criteriaDecimals_data()
  {
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<int>("krit");
    QTest::addColumn<int>("dezimalen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("wert");  // default 12.5 ± quantisation
    // The defaults come from SetKanalStats(100, 12.5): the rise default is 12.5 and the threshold
    // default is 100 + 12.5 = 112.5, shown for nT with no decimals as 12 and 112. The factor
    // default is 2 with one decimal, and a slope is labelled nT/s.
    QTest::newRow("nT increment") << "nT" << int(fs_absAnst) << 0 << "nT" << 12.0;
    QTest::newRow("nT slope") << "nT" << int(fs_steigung) << 0 << "nT/s" << 5000.0;
    QTest::newRow("nT threshold") << "nT" << int(fs_schwelle) << 0 << "nT" << 112.0;
    QTest::newRow("nT factor") << "nT" << int(fs_relAnst) << 1 << "" << 2.0;
    QTest::newRow("mG increment") << "mG" << int(fs_absAnst) << 1 << "mG" << 12.5;
    QTest::newRow("V/m threshold") << "V/m" << int(fs_schwelle) << 1 << "V/m" << 112.5;
  }
  void criteriaDecimals()
  {
    QFETCH(QString, einheit);
    QFETCH(int, krit);
    QFETCH(int, dezimalen);
    QFETCH(QString, label);
    QFETCH(double, wert);
    TFlKritForm f;
    f.SetKanalStats(100, 12.5);
    f.SetKanalEinheit(einheit.toStdString());
    f.SetKrit(krit);
    // -1 asks for the automatic value, so the criterion's default is used.
    f.SetKritValue(-1);  // automatic: counts as unset
    f.FormShow();
    QCOMPARE(f.GetKrit(), krit);
    QCOMPARE(f.Wert->decimals(), dezimalen);
    // With zero decimals the value steps by 1; otherwise it steps by 0.1.
    QCOMPARE(f.Wert->singleStep(), dezimalen == 0 ? 1.0 : 0.1);
    QCOMPARE(f.ELabel->text(), label);
    QCOMPARE(f.GetKritValue(), wert);
  }

  void criteriaLive()
  {
    TFlKritForm f;
    int aenderungen = 0;
    QList<QPair<int, double>> gemeldet;
    f.SetKanalIndex(3);
    f.SetKanalStats(10, 4);
    f.SetKanalEinheit("V/m");
    f.SetKrit(fs_absAnst);
    f.SetKritValue(25);
    f.SetOnKritChange([&](QObject* s) {
      QCOMPARE(s, static_cast<QObject*>(&f));
      ++aenderungen;
      gemeldet << qMakePair(f.GetKrit(), f.GetKritValue());
    });
    // Setting the dialog up and showing it report nothing: only the user's changes count.
    f.FormShow();
    QCOMPARE(aenderungen, 0);
    QVERIFY(!f.Bearbeitet());
    QCOMPARE(f.GetKritValue(), 25.0);

    // Another criterion offers its default the first time, the last value after that.
    f.KritItems[fs_relAnst]->click();
    QCOMPARE(gemeldet.last(), qMakePair(int(fs_relAnst), 2.0));
    QVERIFY(f.Bearbeitet());
    f.Wert->setValue(3.5);
    QCOMPARE(gemeldet.last(), qMakePair(int(fs_relAnst), 3.5));
    f.KritItems[fs_absAnst]->click();
    // Values are kept per criterion, so going back restores 25 and then 3.5.
    QCOMPARE(f.GetKritValue(), 25.0);
    f.KritItems[fs_relAnst]->click();
    QCOMPARE(f.GetKritValue(), 3.5);
    // A remembered 0.01 counts as unset.
    f.Wert->setValue(0.01);
    // A stored 0.01 for relative rise is treated as unset on return, so the default of 2.0 comes
    // back.
    f.KritItems[fs_schwelle]->click();
    f.KritItems[fs_relAnst]->click();
    QCOMPARE(f.GetKritValue(), 2.0);
    // The default button.
    f.KritItems[fs_schwelle]->click();
    // The threshold default is 10 + 4 = 14, from SetKanalStats(10, 4).
    QCOMPARE(f.GetKritValue(), 14.0);
    f.Wert->setValue(50);
    const int vorher = aenderungen;
    // Vorgabe puts the default back in place of the typed 50 and reports the change.
    f.Vorgabe->click();
    QCOMPARE(f.GetKritValue(), 14.0);
    QVERIFY(aenderungen > vorher);
    QCOMPARE(f.GetKanalIndex(), 3);
    QVERIFY(!f.GetAlle());
    f.AlleBox->setChecked(true);
    QVERIFY(f.GetAlle());
    // Ticking "apply to all channels" alone is an edit too.
    TFlKritForm g;
    g.FormShow();
    g.AlleBox->setChecked(true);
    // g never received a criterion or a value, so the checkbox alone marks it as edited.
    QVERIFY(g.Bearbeitet());
    QCOMPARE(f.OKBtn->text().isEmpty(), false);
  }

  void criteriaOutOfRange()
  {
    TFlKritForm f;
    f.SetKanalEinheit("nT");
    f.SetKrit(7);  // not a criterion: nothing selected
    f.SetKritValue(5);
    int aenderungen = 0;
    f.SetOnKritChange([&](QObject*) { ++aenderungen; });
    f.FormShow();
    // −1 means that no criterion button is selected.
    QCOMPARE(f.GetKrit(), -1);
  }

  // --- time range ---

  void timeRangeCaption_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("titel");
    QTest::newRow("de") << int(l_de) << QString("Zeitraum");
    QTest::newRow("en") << int(l_en) << QString("Time span");
    QTest::newRow("fr") << int(l_fr) << QString("Période");
    QTest::newRow("es") << int(l_es) << QString("Período");
  }
  void timeRangeCaption()
  {
    QFETCH(int, sprache);
    QFETCH(QString, titel);
    // The caption follows the global Sprache at the time the form is built.
    Sprache = TLanguage(sprache);
    QCOMPARE(TvonbisF().windowTitle(), titel);
  }

  void timeRangeEdits()
  {
    TvonbisF f;
    QCOMPARE(f.windowTitle(), QString("Time span"));
    // The two times are compared within two seconds, written in days as 2/86400.
    QVERIFY(qAbs(f.GetVon() - Jetzt()) < 2.0 / 86400);  // opens with the present time
    const TDateTime t = EncodeDateTime({2024, 3, 5, 7, 8, 9, 0});
    f.SetVon(t);
    QCOMPARE(f.vonEdit->displayText(), QString("2024-03-05 07:08:09"));
    QCOMPARE(f.GetVon(), t);

    // Typing replaces digits; the separators stay where they are.
    f.bisEdit->setFocus();
    f.bisEdit->setCursorPosition(0);
    f.bisEdit->selectAll();
    // The mask accepts only digits, so 14 keystrokes fill every date and time field.
    QTest::keyClicks(f.bisEdit, "20231231235958");
    QCOMPARE(f.bisEdit->displayText(), QString("2023-12-31 23:59:58"));
    QCOMPARE(f.GetBis(), EncodeDateTime({2023, 12, 31, 23, 59, 58, 0}));

    // An unfilled or impossible field is a conversion error.
    f.bisEdit->setText("2023-12-31 23:");
    // Missing digits show as "_" in the mask, and GetBis then throws, as it also does for month
    // 13.
    QCOMPARE(f.bisEdit->displayText(), QString("2023-12-31 23:__:__"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, f.GetBis());
    f.bisEdit->setText("2023-13-31 00:00:00");
    QVERIFY_THROWS_EXCEPTION(EConvertError, f.GetBis());
  }
};

QTEST_MAIN(TestKanaldialoge)
#include "tst_kanaldialoge.moc"
