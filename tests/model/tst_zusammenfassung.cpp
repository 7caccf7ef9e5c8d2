#include <QtTest>
#include <cmath>
#include <random>

#include "kanal.h"
#include "zusammenfassung.h"

namespace {

// What the summary must find over von..bis-1, read sample by sample.
bool Direkt(const std::vector<float>& v, const std::vector<uint8_t>& m, int64_t von, int64_t bis,
            TZusammenfassung::TBereich& b)
{
  bool gefunden = false;
  for (int64_t i = von; i < bis; ++i) {
    if (m[size_t(i)]) continue;
    const float a = std::fabs(v[size_t(i)]);
    if (!gefunden) {
      b.Kleinster = b.Groesster = a;
      b.Erste = i;
    }
    b.Kleinster = std::min(b.Kleinster, a);
    b.Groesster = std::max(b.Groesster, a);
    b.Letzte = i;
    gefunden = true;
  }
  b.VorherMarkiert = gefunden && b.Erste > 0 && m[size_t(b.Erste - 1)];
  return gefunden;
}

// Whether the channel's summary gives what its samples give, over every run of a few lengths.
bool Stimmt(const TKanal& k)
{
  const auto n = int64_t(k.Werte.size());
  const TZusammenfassung& z = k.Zusammenfassung();
  for (int64_t laenge : {int64_t(1), int64_t(63), int64_t(64), int64_t(65), int64_t(1000), n})
    for (int64_t von = 0; von + laenge <= n; von += std::max<int64_t>(1, laenge / 2 + 7)) {
      TZusammenfassung::TBereich a, b;
      const bool ja = z.Bereich(k.Werte.data(), k.Marken.data(), von, von + laenge, a);
      if (ja != Direkt(k.Werte, k.Marken, von, von + laenge, b)) return false;
      if (ja && (a.Kleinster != b.Kleinster || a.Groesster != b.Groesster || a.Erste != b.Erste ||
                 a.Letzte != b.Letzte || a.VorherMarkiert != b.VorherMarkiert))
        return false;
    }
  return true;
}

}  // namespace

class TestZusammenfassung : public QObject {
  Q_OBJECT
 private slots:
  // Extremes and the first and last unmarked sample of any run, against reading every sample:
  // no faults, single ones, runs of every length (whole blocks and levels among them), all.
  void runsAgainstTheSamples_data()
  {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("fehler");  // per mille of the samples starting a faulty run
    QTest::addColumn<int>("lauf");    // longest faulty run
    QTest::newRow("one sample") << 1 << 0 << 1;
    QTest::newRow("no faults") << 100000 << 0 << 1;
    QTest::newRow("partial last block") << 4097 << 0 << 1;
    QTest::newRow("single faults") << 30000 << 50 << 1;
    QTest::newRow("short runs") << 30000 << 20 << 70;
    QTest::newRow("long runs") << 200000 << 1 << 20000;
    QTest::newRow("all faulty") << 5000 << 1000 << 1;
  }
  void runsAgainstTheSamples()
  {
    QFETCH(int, anzahl);
    QFETCH(int, fehler);
    QFETCH(int, lauf);
    std::mt19937 zufall(uint32_t(anzahl + fehler));
    std::normal_distribution<float> rauschen(0, 10);
    TKanal k("X", 'B');
    k.SetAnzahl(anzahl);
    for (int i = 0; i < anzahl; ++i) {
      k.Werte[size_t(i)] = rauschen(zufall);
      if (int(zufall() % 1000) < fehler) {
        const int bis = std::min(anzahl, i + 1 + int(zufall() % uint32_t(lauf)));
        for (int j = i; j < bis; ++j) k.Marken[size_t(j)] = 1;
      }
    }
    k.WerteGeaendert();
    QVERIFY(Stimmt(k));
    // Random runs, any length.
    const TZusammenfassung& z = k.Zusammenfassung();
    for (int r = 0; r < 2000; ++r) {
      const int64_t von = zufall() % uint32_t(anzahl);
      const int64_t bis = von + 1 + zufall() % uint32_t(anzahl - von);
      TZusammenfassung::TBereich a, b;
      const bool ja = z.Bereich(k.Werte.data(), k.Marken.data(), von, bis, a);
      QCOMPARE(ja, Direkt(k.Werte, k.Marken, von, bis, b));
      if (!ja) continue;
      QCOMPARE(a.Kleinster, b.Kleinster);
      QCOMPARE(a.Groesster, b.Groesster);
      QCOMPARE(a.Erste, b.Erste);
      QCOMPARE(a.Letzte, b.Letzte);
      QCOMPARE(a.VorherMarkiert, b.VorherMarkiert);
    }
  }

  // A summary built before a change is never used after it: every way the samples change.
  void followsEveryChange_data()
  {
    QTest::addColumn<int>("art");
    QTest::newRow("in place, then WerteGeaendert") << 0;
    QTest::newRow("a marker set, then WerteGeaendert") << 1;
    QTest::newRow("SetAnzahl") << 2;
    QTest::newRow("array replaced") << 3;
    QTest::newRow("sum of changed sources") << 4;
  }
  void followsEveryChange()
  {
    QFETCH(int, art);
    TKanal a("A", 'B'), b("B", 'B'), summe("S", 'B');
    for (TKanal* k : {&a, &b}) {
      k->SetAnzahl(3000);
      for (int i = 0; i < 3000; ++i) k->Werte[size_t(i)] = float(i % 7);
      k->WerteGeaendert();
    }
    summe.AddUnterkanal(&a);
    summe.AddUnterkanal(&b);
    summe.Berechne3D();
    TKanal& k = art == 4 ? summe : a;
    QVERIFY(Stimmt(k));  // built now
    switch (art) {
      case 0:
        a.Werte[1234] = -99;
        a.WerteGeaendert();
        break;
      case 1:
        a.Marken[0] = 1;
        a.WerteGeaendert();
        break;
      case 2:
        a.SetAnzahl(5000);
        break;
      case 3:
        a.Werte = std::vector<float>(3000, 42.f);
        break;
      case 4:
        b.Werte[10] = 1000;
        b.WerteGeaendert();
        summe.Berechne3D();
        break;
    }
    QVERIFY(Stimmt(k));
  }
};

QTEST_GUILESS_MAIN(TestZusammenfassung)
#include "tst_zusammenfassung.moc"
