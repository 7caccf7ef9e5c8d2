/*
 * Tests the channel conversions on a measurement: the formula with square, linear, offset and root
 * terms, fitting that formula to three example points, and the commands that append a converted
 * channel, switch nT and mG in place, compute an RF power channel, combine the shown channels into
 * one, and rename or delete channels. Each test makes channels with NeuerKanal on a TMessung whose
 * times come from SetzeZeiten, then checks values, marks, units, shown flags and Geaendert. The
 * commands that append a channel share one rule: a full measurement refuses them all and changes
 * nothing.
 */
#include <QtTest>

#include "formel.h"
#include "kanalbefehle.h"
#include "messung_helfer.h"

namespace {
QString S(const std::string& s)
{
  return QString::fromStdString(s);
}

// Fills the measurement up to MaxKanaele channels.
void Fuellen(TMessung& m)
{
  while (m.KannKanalAnhaengen()) NeuerKanal(m, "K", 'B', {1});
}
}  // namespace

class TestUmrechnung : public QObject {
  Q_OBJECT
 private slots:
  void formula_data()
  {
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("o");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Wert(x) adds Quadrat·x², Linear·x, Offset and sqrtFaktor·√|x|. For "all terms" that is 2·16
    // + 3·4 + 1 + 4·2 = 53; with only the root term, −4 gives 2 and 19.4164·√100 gives 194.164.
    QTest::newRow("identity") << 0.0 << 1.0 << 0.0 << 0.0 << 7.5 << 7.5;
    QTest::newRow("all terms") << 2.0 << 3.0 << 1.0 << 4.0 << 4.0 << 32.0 + 12 + 1 + 8;
    QTest::newRow("root of the magnitude") << 0.0 << 0.0 << 0.0 << 1.0 << -4.0 << 2.0;
    QTest::newRow("power density") << 0.0 << 0.0 << 0.0 << 19.4164 << 100.0 << 194.164;
  }
  void formula()
  {
    QFETCH(double, q);
    QFETCH(double, l);
    QFETCH(double, o);
    QFETCH(double, s);
    QFETCH(double, x);
    QFETCH(double, y);
    QCOMPARE(TFormel({q, l, o, s}).Wert(x), y);
  }

  void fit_data()
  {
    QTest::addColumn<QVector<double>>("bsp");  // x0 y0 x1 y1 x2 y2
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("o");
    // FormelAnpassen finds the quadratic through the three points in any order: (0,1), (1,2) and
    // (2,5) give x² + 1.
    QTest::newRow("line") << QVector<double>{0, 0, 5, 5, 10, 10} << true << 0.0 << 1.0 << 0.0;
    QTest::newRow("parabola") << QVector<double>{0, 1, 1, 2, 2, 5} << true << 1.0 << 0.0 << 1.0;
    QTest::newRow("any order") << QVector<double>{2, 5, 0, 1, 1, 2} << true << 1.0 << 0.0 << 1.0;
    // Refused fits keep the coefficients (9, 8, 7).
    QTest::newRow("two inputs equal")
        << QVector<double>{0, 0, 5, 5, 5, 10} << false << 9.0 << 8.0 << 7.0;
    // Inputs of 1 and 1.000001 count as equal, and a NaN input is refused too. On a refusal the
    // call returns false and leaves f as it was.
    QTest::newRow("nearly equal") << QVector<double>{0, 0, 1, 5, 1.000001, 7} << false << 9.0 << 8.0
                                  << 7.0;
    QTest::newRow("not a number") << QVector<double>{0, 0, qQNaN(), 5, 1, 7} << false << 9.0 << 8.0
                                  << 7.0;
  }
  void fit()
  {
    QFETCH(QVector<double>, bsp);
    QFETCH(bool, ok);
    QFETCH(double, q);
    QFETCH(double, l);
    QFETCH(double, o);
    // sqrtFaktor takes no part in the fit, so 0.5 must survive every row.
    TFormel f{9, 8, 7, 0.5};
    const std::array<TBeispWert, 3> b{{{bsp[0], bsp[1]}, {bsp[2], bsp[3]}, {bsp[4], bsp[5]}}};
    QCOMPARE(FormelAnpassen(b, f), ok);
    QVERIFY(qAbs(f.Quadrat - q) < 1e-12);
    QVERIFY(qAbs(f.Linear - l) < 1e-12);
    QVERIFY(qAbs(f.Offset - o) < 1e-12);
    QCOMPARE(f.sqrtFaktor, 0.5);
  }

  void convertByFormula()
  {
    TMessung m(1);
    SetzeZeiten(m, 4);
    TKanal* q = NeuerKanal(m, "3D", 'P', {-4, 0, 100, 16});
    q->Marken[1] = 1;
    // The new channel applies the formula to each sample, here the root of the magnitude, so −4,
    // 0, 100 and 16 become 2, 0, 10 and 4. It is appended as channel 1 with the colour at that
    // index and is shown. Its marks are cleared, and its unknown unit is stored under the code
    // '_'.
    TKanal* k = KanalUmrechnen(m, 0, TFormel{0, 0, 0, 1}, "kA/m");
    QVERIFY(k);
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(S(k->Name), S(q->GetName() + " in kA/m"));  // the display name ("Total")
    QCOMPARE(S(k->GetEinheit()), QString("kA/m"));
    QCOMPARE(k->GetEinheitCode(), '_');
    QCOMPARE(k->Werte, (std::vector<float>{2, 0, 10, 4}));
    QCOMPARE(k->Marken, (std::vector<uint8_t>{0, 0, 0, 0}));
    QCOMPARE(k->Farbe, m.Farbtabelle[1]);
    QVERIFY(m.Angezeigt[1]);
    QVERIFY(m.Geaendert);
    QCOMPARE(q->Werte[0], -4.0f);  // the source stays
    QCOMPARE(q->Marken[1], uint8_t(1));

    // Converting twice gives two channels of the same name; results beyond the float range
    // are kept inside it.
    TKanal* k2 = KanalUmrechnen(m, 0, TFormel{1e300, 0, 0, 0}, "V/m");
    QCOMPARE(k2->GetEinheitCode(), 'E');
    QCOMPARE(k2->Werte[3], std::numeric_limits<float>::max());
    // There is no source channel 7, so the call returns null and the count stays at 3.
    QVERIFY(!KanalUmrechnen(m, 7, TFormel{}, "V/m"));
    QCOMPARE(m.KanalAnzahl(), 3);
  }

  void microwattToMillivolt()
  {
    // 100 µW/m² is about 194.1648 mV/m, the same result as the formula's root term with the factor
    // 19.4164.
    QVERIFY(qAbs(MikroWattZuMilliVoltProMeter(100) - 194.1648) < 1e-4);
    QCOMPARE(MikroWattZuMilliVoltProMeter(0), 0.0);
    TMessung m(1);
    SetzeZeiten(m, 2);
    TKanal* q = NeuerKanal(m, "P", 'P', {100, -100});
    q->Marken[0] = 1;
    // The sign is dropped, so −100 maps like 100; the new channel gets the code 'D' and its marks
    // are cleared.
    TKanal* k = MikroWattUmrechnen(m, 0);
    QCOMPARE(S(k->Name), QString("P in mV/m"));
    QCOMPARE(k->GetEinheitCode(), 'D');
    QCOMPARE(S(k->GetEinheit()), QString("mV/m"));
    QCOMPARE(k->Werte[0], float(MikroWattZuMilliVoltProMeter(100)));
    QCOMPARE(k->Werte[1], k->Werte[0]);
    QCOMPARE(k->Marken[0], uint8_t(0));
    QVERIFY(m.Angezeigt[1]);
  }

  void fullMeasurementRefusesNewChannels()
  {
    TMessung m(1);
    SetzeZeiten(m, 3);
    Fuellen(m);
    m.Angezeigt[0] = true;
    m.Geaendert = false;
    // With MaxKanaele channels, every command that appends returns null or KeinPlatz, and
    // Geaendert stays false.
    QVERIFY(!KanalUmrechnen(m, 0, TFormel{}, "V/m"));
    QVERIFY(!MikroWattUmrechnen(m, 0));
    QVERIFY(!HFUmrechnen(m, 0, 1));
    QCOMPARE(int(KanaeleSummieren(m)), int(TSummenErgebnis::KeinPlatz));
    QCOMPARE(m.KanalAnzahl(), MaxKanaele);
    QVERIFY(!m.Geaendert);
    QVERIFY(QString::fromStdString(KeinPlatzText()).contains("128"));
  }

  void teslaGauss()
  {
    TMessung m(1);
    SetzeZeiten(m, 4);
    TKanal* x = NeuerKanal(m, "X", 'B', {250, 100, 50, 250});
    TKanal* e = NeuerKanal(m, "E", 'E', {5});
    TKanal* y = NeuerKanal(m, "Y", 'B', {300, 100});
    x->Marken[2] = 1;
    // X: absolute threshold 0, so the recorded parameters equal StatParams after a division.
    x->StatParams.Art = fs_schwelle;
    x->StatParams.Schwelle = 0;
    y->StatParams.Art = fs_relAnst;
    y->StatParams.Schwelle = 2;
    e->StatParams.Art = fs_schwelle;
    e->StatParams.Schwelle = 7;
    m.ViewFrom = 0;
    m.ViewTo = 3;
    // The stats are built over the view 0..3 before the switch, so Max is 250 in nT.
    m.makestats(true, 4);
    QCOMPARE(x->Stats.Max, 250.0);
    // The painter's min/max summary, built before the change in place, follows it.
    TZusammenfassung::TBereich b;
    // Marked samples count as faulty and are left out of the range, so the smallest of 250, 100,
    // 50 and 250 is 100.
    QVERIFY(x->Zusammenfassung().Bereich(x->Werte.data(), x->Marken.data(), 0, 4, b));
    QCOMPARE(b.Kleinster, 100.f);  // the faulty 50 left out

    // Argument 1 turns the nT ('B') channels into mG ('b'): it divides their samples by 100,
    // clears their marks and recomputes their stats, and the call returns 2. The summary built
    // before the switch follows the change, and with the mark gone the former 50, now 0.5, counts.
    QCOMPARE(TeslaGaussUmschalten(m, 1), 2);
    QVERIFY(x->Zusammenfassung().Bereich(x->Werte.data(), x->Marken.data(), 0, 4, b));
    QCOMPARE(b.Kleinster, 0.5f);
    QCOMPARE(b.Groesster, 2.5f);
    QVERIFY(m.Geaendert);
    QCOMPARE(x->GetEinheitCode(), 'b');
    QCOMPARE(S(x->GetEinheit()), QString("mG"));
    QCOMPARE(x->Werte, (std::vector<float>{2.5f, 1, 0.5f, 2.5f}));
    QCOMPARE(x->Marken[2], uint8_t(0));
    QCOMPARE(x->Stats.Max, 2.5);  // recomputed from the new samples
    QCOMPARE(x->Stats.Min, 0.5);
    QCOMPARE(y->Werte[0], 3.0f);
    // A relative-rise threshold is a factor, so it is not scaled, and the E channel keeps both its
    // unit and its values.
    QCOMPARE(y->StatParams.Schwelle, 2.0);  // a factor stays
    QCOMPARE(e->Werte[0], 5.0f);            // other units stay
    QCOMPARE(e->StatParams.Schwelle, 7.0);

    x->StatParams.Schwelle = 1.5;  // a threshold in mG converts with the samples
    // Argument 2 reverses the switch and returns 1, and the threshold of 1.5 mG becomes 150 nT.
    QCOMPARE(TeslaGaussUmschalten(m, 2), 1);
    QCOMPARE(x->GetEinheitCode(), 'B');
    QCOMPARE(x->Werte[0], 250.0f);
    QCOMPARE(x->StatParams.Schwelle, 150.0);
    QCOMPARE(x->Stats.Max, 250.0);
    QCOMPARE(S(TeslaGaussText(2)), QString("mG -> nT"));
    QCOMPARE(S(TeslaGaussText(1)), QString("nT -> mG"));

    m.Geaendert = false;
    // Argument 5 returns 5 and leaves the samples alone, but it still sets Geaendert.
    QCOMPARE(TeslaGaussUmschalten(m, 5), 5);
    QCOMPARE(x->Werte[0], 250.0f);
    QVERIFY(m.Geaendert);
  }

  void rf_data()
  {
    QTest::addColumn<double>("faktor");
    QTest::addColumn<float>("wert");
    QTest::addColumn<float>("ergebnis");
    // The new channel is the magnitude of the source times the factor: |−150|·0.2 = 30, 2000·0.01
    // = 20, 1000·0.004 = 4.
    QTest::newRow("standalone 200 1V") << 0.2 << -150.0f << 30.0f;
    QTest::newRow("standalone 20 2V") << 0.01 << 2000.0f << 20.0f;
    QTest::newRow("combined 2 2V") << 0.004 << 1000.0f << 4.0f;
  }
  void rf()
  {
    QFETCH(double, faktor);
    QFETCH(float, wert);
    QFETCH(float, ergebnis);
    TMessung m(1);
    SetzeZeiten(m, 2);
    NeuerKanal(m, "U", 'U', {wert});
    TKanal* k = HFUmrechnen(m, 0, faktor);
    QCOMPARE(S(k->Name), QString("HF"));
    QCOMPARE(S(k->GetEinheit()), QString("uW/m^2"));
    QCOMPARE(k->Werte[1], ergebnis);
    // The stats are left invalid here, unlike the sum below, which is complete at once.
    QVERIFY(!k->StatsGueltig);
    QVERIFY(m.Angezeigt[1]);
    QVERIFY(m.Geaendert);
  }

  void sum()
  {
    TMessung m(1);
    SetzeZeiten(m, 3);
    NeuerKanal(m, "X", 'B', {3, 6});
    NeuerKanal(m, "E", 'E', {1});
    NeuerKanal(m, "Y", 'B', {4, 8});
    m.ViewFrom = 0;
    m.ViewTo = 2;
    m.makestats(true, 3);
    // Nothing shown: nothing happens.
    QCOMPARE(int(KanaeleSummieren(m)), int(TSummenErgebnis::KeinKanal));
    m.Angezeigt[0] = m.Angezeigt[1] = true;
    // nT and the E unit differ, so nothing is appended.
    QCOMPARE(int(KanaeleSummieren(m)), int(TSummenErgebnis::UngleicheEinheiten));
    QCOMPARE(m.KanalAnzahl(), 3);
    m.Angezeigt[1] = false;
    m.Angezeigt[2] = true;
    m.Kanal(2)->Name = " Y\t";
    // The padded name " Y\t" still gives "X  Y" as the name of the sum.
    QCOMPARE(int(KanaeleSummieren(m)), int(TSummenErgebnis::Angehaengt));
    QCOMPARE(m.KanalAnzahl(), 4);
    const TKanal* s = m.Kanal(3);
    QCOMPARE(S(s->Name), QString("X  Y"));
    QCOMPARE(s->GetEinheitCode(), 'B');
    // The samples combine as the root of the sum of squares: 3 and 4 give 5, and 6 and 8 give 10.
    QCOMPARE(s->Werte, (std::vector<float>{5, 10, 5}));
    QCOMPARE(s->Unterkanaele.size(), size_t(2));
    QVERIFY(s->StatsGueltig);
    // Complete at once: one edge (5 to 10) in two seconds is 1800 edges per hour.
    QCOMPARE(s->Zeitschritt, m.Kanal(0)->Zeitschritt);
    QVERIFY(qAbs(s->Stats.FlankenRate - 1800) < 0.01);
    // The sum is appended hidden, and Geaendert stays false.
    QVERIFY(!m.Angezeigt[3]);
    QVERIFY(!m.Geaendert);

    // Deleting a source leaves the sum without a reference to it.
    QVERIFY(KanalLoeschen(m, 0));
    QCOMPARE(m.Kanal(0), s);  // the last channel moved into the freed index
    QCOMPARE(s->Unterkanaele.size(), size_t(1));
  }

  void sumOfUnknownUnits()
  {
    TMessung m(1);
    SetzeZeiten(m, 2);
    NeuerKanal(m, "A", '_', {1})->SetEinheit("kA/m");
    NeuerKanal(m, "B", '_', {1})->SetEinheit("mW/m^2");
    m.Angezeigt[0] = m.Angezeigt[1] = true;
    // Two '_' channels match only when their unit texts are equal; once both are "kA/m" the sum is
    // appended and takes that unit.
    QCOMPARE(int(KanaeleSummieren(m)), int(TSummenErgebnis::UngleicheEinheiten));
    m.Kanal(1)->SetEinheit("kA/m");
    QCOMPARE(int(KanaeleSummieren(m)), int(TSummenErgebnis::Angehaengt));
    QCOMPARE(S(m.Kanal(2)->GetEinheit()), QString("kA/m"));
  }

  void renameAndDelete()
  {
    TMessung m(1);
    SetzeZeiten(m, 2);
    NeuerKanal(m, "A", 'B', {1});
    NeuerKanal(m, "B", 'B', {2});
    TKanal* c = NeuerKanal(m, "C", 'B', {3});
    KanalUmbenennen(m, 1, "Neu");
    QCOMPARE(S(m.Kanal(1)->Name), QString("Neu"));
    QVERIFY(m.Geaendert);
    m.AktKanal = 2;
    m.Angezeigt[0] = true;
    // Channel C moves into index 0 with its own shown flag, and AktKanal 2 is clamped to 1, the
    // new last index.
    QVERIFY(KanalLoeschen(m, 0));
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(m.Kanal(0), c);
    QVERIFY(!m.Angezeigt[0]);
    QCOMPARE(m.AktKanal, 1);  // never past the end
    // Index 5 is out of range, so the call returns false.
    QVERIFY(!KanalLoeschen(m, 5));
  }
};

QTEST_MAIN(TestUmrechnung)
#include "tst_umrechnung.moc"
