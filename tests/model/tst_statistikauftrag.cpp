#include <QtTest>
#include <atomic>
#include <system_error>
#include <cstring>
#include <random>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "messung.h"
#include "statistikauftrag.h"

namespace {
constexpr double Sekunde = 1.0 / 86400;

// Three channels over 200,000 samples: noise with a fixed threshold, noise with an automatic
// one, and a flat channel (its statistics stop early).
void Fuelle(TMessung& m)
{
  const int n = 200000;
  std::mt19937 zufall(7);
  std::normal_distribution<float> rauschen(12, 3);
  m.ClearKanaele();
  for (int s = 0; s < n; ++s) m.Zeiten.push_back(45000 + s * Sekunde);
  for (int i = 0; i < 3; ++i) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(i), 'B');
    k->SetAnzahl(n);
    for (float& x : k->Werte) x = i == 2 ? 5.f : rauschen(zufall);
    k->StatParams.Art = fs_schwelle;
    k->StatParams.Schwelle = i == 1 ? -1 : 14;
    m.KanalAnhaengen(std::move(k));
    m.Angezeigt[size_t(i)] = true;
  }
  m.ViewFrom = 1234;
  m.ViewTo = n - 99;
}

// The nice value of the calling thread.
int Vorrang()
{
#if defined(__linux__)
  return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
#else
  return 0;
#endif
}

bool Gleich(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Vergleiche(const TKanal& a, const TKanal& b)
{
  QCOMPARE(a.StatsGueltig, b.StatsGueltig);
  QVERIFY(a.StatParams == b.StatParams);
  const TKanalstats &x = a.Stats, &y = b.Stats;
  QVERIFY(x.Params == y.Params);
  for (auto [p, q] : {std::pair{x.Min, y.Min}, {x.Max, y.Max}, {x.Mittel, y.Mittel},
                      {x.StdAbw, y.StdAbw}, {x.P95, y.P95}, {x.Klassenbreite, y.Klassenbreite},
                      {x.FlankenRate, y.FlankenRate}, {x.SpitzenMittel, y.SpitzenMittel}})
    QVERIFY2(Gleich(p, q), qPrintable(QString("%1 != %2").arg(p, 0, 'g', 17).arg(q, 0, 'g', 17)));
  QCOMPARE(x.Histo, y.Histo);
  QCOMPARE(x.Flanken, y.Flanken);
}
}  // namespace

class TestStatistikauftrag : public QObject {
  Q_OBJECT
 private slots:
  // A job on the worker gives every channel what computing it here gives, to the last bit.
  void jobGivesWhatComputingHereGives()
  {
    TMessung hier(1), dort(1);
    Fuelle(hier);
    Fuelle(dort);
    hier.makestats(false, 1500);
    std::vector<TKanal*> faellig = dort.StatistikFaellig(false, 1500);
    QCOMPARE(faellig.size(), size_t(3));
    THintergrundStatistik statistik;
    std::atomic<bool> fertig{false};
    statistik.Starte(StatistikAuftraege(faellig), [&] { fertig = true; });
    QVERIFY(statistik.Laeuft());
    std::vector<TStatistikAuftrag> ergebnisse = statistik.Abwarten();
    QVERIFY(fertig);
    QVERIFY(!statistik.Laeuft());
    QVERIFY(StatistikUebernehmen(ergebnisse));
    for (int i = 0; i < 3; ++i) Vergleiche(*hier.Kanal(i), *dort.Kanal(i));
    QVERIFY(dort.Kanal(1)->StatParams.Schwelle > 0);  // the automatic threshold decided
    QVERIFY(dort.StatistikFaellig(false, 1500).size() == 1);  // only the flat one, as here
  }

  // Results for parameters the channel no longer has (the view moved on, the criterion changed)
  // are dropped; the others are taken.
  void resultsOfOldParametersAreDropped()
  {
    TMessung m(1);
    Fuelle(m);
    const TKanalStatParams vorher = m.Kanal(0)->StatParams;
    THintergrundStatistik statistik;
    statistik.Starte(StatistikAuftraege(m.StatistikFaellig(false, 1500)), nullptr);
    m.Kanal(0)->StatParams.Schwelle = 20;
    std::vector<TStatistikAuftrag> ergebnisse = statistik.Abwarten();
    QVERIFY(StatistikUebernehmen(ergebnisse));
    QVERIFY(m.Kanal(0)->Stats.Params != m.Kanal(0)->StatParams);
    QVERIFY(m.Kanal(0)->Stats.Params != vorher);
    QVERIFY(m.Kanal(1)->Stats.Params == m.Kanal(1)->StatParams);

    m.ViewFrom = 0;
    statistik.Starte(StatistikAuftraege(m.StatistikFaellig(false, 1500)), nullptr);
    m.StatistikFaellig(false, 1000);
    std::vector<TStatistikAuftrag> alt = statistik.Abwarten();
    QVERIFY(!StatistikUebernehmen(alt));
    QVERIFY(statistik.Abwarten().empty());  // taken once
  }

  // No thread to be had: the job is computed on the calling thread, at its own priority, and
  // still reports its end, so that its results are taken over.
  void aThreadThatCannotStartStillReports()
  {
    TMessung hier(1), dort(1);
    Fuelle(hier);
    Fuelle(dort);
    hier.makestats(false, 1500);
    THintergrundStatistik statistik;
    int versuche = 0;
    statistik.Starter = [&](std::function<void()>) -> std::thread {
      ++versuche;
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    const int vorrang = Vorrang();
    bool fertig = false;
    statistik.Starte(StatistikAuftraege(dort.StatistikFaellig(false, 1500)), [&] { fertig = true; });
    QCOMPARE(versuche, 1);
    QVERIFY(fertig);
    QCOMPARE(Vorrang(), vorrang);
    QVERIFY(statistik.Laeuft());  // its results wait to be taken
    std::vector<TStatistikAuftrag> ergebnisse = statistik.Abwarten();
    QVERIFY(StatistikUebernehmen(ergebnisse));
    for (int i = 0; i < 3; ++i) Vergleiche(*hier.Kanal(i), *dort.Kanal(i));
  }

  // Dropping a job (a new one, or the owner going) waits for it first.
  void aRunningJobIsWaitedFor()
  {
    TMessung m(1);
    Fuelle(m);
    std::atomic<int> fertig{0};
    {
      THintergrundStatistik statistik;
      statistik.Starte(StatistikAuftraege(m.StatistikFaellig(false, 1500)), [&] { ++fertig; });
      m.ViewFrom = 0;
      statistik.Starte(StatistikAuftraege(m.StatistikFaellig(false, 1500)), [&] { ++fertig; });
      QVERIFY(fertig.load() >= 1);  // the first was done before the second started
    }
    QCOMPARE(fertig.load(), 2);
  }
};

QTEST_APPLESS_MAIN(TestStatistikauftrag)
#include "tst_statistikauftrag.moc"
