#include <QtTest>
#include <atomic>
#include <cstring>
#include <random>
#include <stdexcept>

#include "messung.h"
#include "parallel.h"

namespace {

bool Bitgleich(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether two channels' statistics and parameters agree to the last bit.
bool Gleich(const TKanal& a, const TKanal& b)
{
  const TKanalstats &s = a.Stats, &t = b.Stats;
  for (auto [x, y] : {std::pair{s.Min, t.Min},
                      {s.Max, t.Max},
                      {s.Mittel, t.Mittel},
                      {s.StdAbw, t.StdAbw},
                      {s.P95, t.P95},
                      {s.Klassenbreite, t.Klassenbreite},
                      {s.FlankenRate, t.FlankenRate},
                      {s.SpitzenMittel, t.SpitzenMittel},
                      {a.StatParams.Schwelle, b.StatParams.Schwelle}})
    if (!Bitgleich(x, y)) return false;
  return s.Histo == t.Histo && s.Flanken == t.Flanken && s.Params == t.Params &&
         a.StatParams == b.StatParams && a.StatsGueltig == b.StatsGueltig;
}

}  // namespace

class TestParallel : public QObject {
  Q_OBJECT
 private slots:
  // Every task runs once; of several errors the one of the lowest index comes back, after all
  // tasks have ended.
  void everyTaskOnceLowestErrorBack()
  {
    std::vector<std::atomic<int>> laeufe(50);
    try {
      ParallelFuer(laeufe.size(), [&](size_t i) {
        ++laeufe[i];
        if (i == 31 || i == 7) throw std::runtime_error("task " + std::to_string(i));
      });
      QFAIL("no error came back");
    } catch (const std::runtime_error& e) {
      QCOMPARE(QString(e.what()), QString("task 7"));
    }
    for (const auto& n : laeufe) QCOMPARE(n.load(), 1);
    ParallelFuer(0, [](size_t) { QFAIL("a task without tasks"); });
  }

  // The channels computed side by side give what one after the other gives, to the last bit.
  void statisticsAsOneAfterTheOther()
  {
    TMessung m(1);
    const int n = 200000;
    for (int s = 0; s < n; ++s) m.Zeiten.push_back(45000 + s / 86400.0);
    std::mt19937 zufall(3);
    std::normal_distribution<float> rauschen(0, 4);
    std::vector<std::unique_ptr<TKanal>> einzeln;
    for (int i = 0; i < 8; ++i) {
      TKanal& k = *m.KanalAnhaengen(std::make_unique<TKanal>("K", 'B'));
      k.SetAnzahl(n);
      for (int s = 0; s < n; ++s)
        k.Werte[size_t(s)] =
            i == 5 ? 3.f : 40 + 30 * std::sin(s * 0.001f * (i + 1)) + rauschen(zufall);
      k.Marken[size_t(i * 100)] = 1;
      k.WerteGeaendert();
      // Every criterion; channel 0 decides its threshold itself.
      if (i > 0) {
        k.StatParams.Art = TFlankenSchwellenArt(i % 4);
        k.StatParams.Schwelle = i % 4 == fs_relAnst ? 1.2 : 20.0 + i;
      }
      einzeln.push_back(std::make_unique<TKanal>("K", 'B'));
      einzeln.back()->Werte = k.Werte;
      einzeln.back()->Marken = k.Marken;
      einzeln.back()->StatParams = k.StatParams;
      m.Angezeigt[size_t(i)] = i != 6;
    }
    m.ViewFrom = 1000;
    m.ViewTo = n - 3000;
    m.makestats(false, 1500);
    for (int i = 0; i < 8; ++i) {
      TKanal& e = *einzeln[size_t(i)];
      if (i == 6) {
        QVERIFY(!m.Kanal(i)->StatsGueltig);  // not shown, not asked for
        continue;
      }
      e.Zeitschritt = m.Kanal(i)->Zeitschritt;
      e.StatParams.Von = m.ViewFrom;
      e.StatParams.Bis = m.ViewTo;
      e.StatParams.Breite = 1500;
      e.BerechneStats();
      QVERIFY2(Gleich(*m.Kanal(i), e), qPrintable(QString("channel %1").arg(i)));
    }
    QVERIFY(m.Kanal(0)->StatsGueltig && !m.Kanal(5)->StatsGueltig);  // 5 is flat
  }

  // A view that did not change is not computed again; a changed one is.
  void unchangedViewNotRecomputed()
  {
    TMessung m(1);
    for (int s = 0; s < 1000; ++s) m.Zeiten.push_back(45000 + s / 86400.0);
    for (int i = 0; i < 3; ++i) {
      TKanal* k = m.KanalAnhaengen(std::make_unique<TKanal>("K", 'B'));
      k->SetAnzahl(1000);
      for (int s = 0; s < 1000; ++s) k->Werte[size_t(s)] = float(s % 37 + i);
      m.Angezeigt[size_t(i)] = true;
    }
    m.ViewFrom = 0;
    m.ViewTo = 999;
    m.makestats(false, 500);
    for (int i = 0; i < 3; ++i) m.Kanal(i)->Stats.Mittel = -1;  // a recomputation would show
    m.makestats(false, 500);
    for (int i = 0; i < 3; ++i) QCOMPARE(m.Kanal(i)->Stats.Mittel, -1.0);
    m.ViewTo = 998;
    m.makestats(false, 500);
    for (int i = 0; i < 3; ++i) QVERIFY(m.Kanal(i)->Stats.Mittel > 0);
  }
};

QTEST_GUILESS_MAIN(TestParallel)
#include "tst_parallel.moc"
