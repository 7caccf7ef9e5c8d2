#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>

#include "auswahlstats.h"
#include "messung.h"

namespace {

// Two channels of 2000 samples one second apart: a sine with spikes, and a flat one.
void Messung(TMessung& m)
{
  for (int s = 0; s < 2000; ++s) m.Zeiten.push_back(45000 + s / 86400.0);
  auto welle = std::make_unique<TKanal>("W", 'B');
  auto flach = std::make_unique<TKanal>("F", 'B');
  welle->SetAnzahl(2000);
  flach->SetAnzahl(2000);
  for (int s = 0; s < 2000; ++s) {
    welle->Werte[size_t(s)] = float(40 + 25 * std::sin(s * 0.01) + (s % 173 == 0 ? 60 : 0));
    flach->Werte[size_t(s)] = 7.f;
  }
  m.KanalAnhaengen(std::move(welle));
  m.KanalAnhaengen(std::move(flach));
  m.ViewFrom = 0;
  m.ViewTo = 1999;
}

bool Gleich(const TKanalstats& a, const TKanalstats& b)
{
  return a.Min == b.Min && a.Max == b.Max && a.Mittel == b.Mittel && a.StdAbw == b.StdAbw &&
         a.P95 == b.P95 && a.Klassenbreite == b.Klassenbreite && a.FlankenRate == b.FlankenRate &&
         a.SpitzenMittel == b.SpitzenMittel && a.Histo == b.Histo && a.Flanken == b.Flanken &&
         a.Params == b.Params;
}

}  // namespace

class TestAuswahlstats : public QObject {
  Q_OBJECT
 private slots:
  // The selection's statistics are those the tree would show for the same range, to the last
  // bit, with the channel's criterion; the channel itself keeps its statistics and criterion.
  void likeTheTreeForTheSameRange_data()
  {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("art");
    QTest::addColumn<double>("schwelle");
    QTest::newRow("threshold") << 300 << 1500 << int(fs_schwelle) << 50.0;
    QTest::newRow("increment") << 10 << 1999 << int(fs_absAnst) << 20.0;
    QTest::newRow("slope, narrower than the columns") << 700 << 900 << int(fs_steigung) << 5.0;
  }
  void likeTheTreeForTheSameRange()
  {
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, art);
    QFETCH(double, schwelle);
    TMessung m(1);
    Messung(m);
    TKanal& k = *m.Kanal(0);
    k.StatParams.Art = TFlankenSchwellenArt(art);
    k.StatParams.Schwelle = schwelle;
    m.makestats(true, 600);
    const TKanalstats vorher = k.Stats;
    const TKanalStatParams paramsVorher = k.StatParams;

    const std::vector<TAuswahlStats> a = AuswahlStatistik(m, {0}, von, bis, 600);
    QCOMPARE(a.size(), size_t(1));
    QVERIFY(a[0].Gueltig);
    QVERIFY(Gleich(k.Stats, vorher));
    QVERIFY(k.StatParams == paramsVorher);

    m.ViewFrom = von;
    m.ViewTo = bis;
    m.makestats(true, 600);
    QVERIFY(Gleich(a[0].Stats, k.Stats));
    QVERIFY(a[0].Params == k.StatParams);
    QVERIFY(a[0].Stats.FlankenRate > 0 || art == int(fs_steigung));
  }

  // A channel without a criterion yet: the selection decides one for itself and leaves the
  // channel without.
  void automaticThresholdStaysApart()
  {
    TMessung m(1);
    Messung(m);
    TKanal& k = *m.Kanal(0);
    QVERIFY(k.StatParams.Schwelle < 0);
    const TAuswahlStats a = AuswahlStatistikKanal(m, 0, 100, 800, 500);
    QVERIFY(a.Gueltig);
    QCOMPARE(a.Params.Art, fs_schwelle);
    QCOMPARE(a.Params.Schwelle, a.Stats.Mittel + a.Stats.StdAbw);
    QVERIFY(k.StatParams.Schwelle < 0);
    QVERIFY(!k.StatsGueltig);
  }

  // One sample, a flat range, a range beyond the samples, a channel that is gone: no result,
  // no crash; a flat range still has its extremes and average.
  void rangesWithoutStatistics_data()
  {
    QTest::addColumn<int>("kanal");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<bool>("lage");  // extremes and average computed
    QTest::newRow("one sample") << 0 << 500 << 500 << false;
    QTest::newRow("flat") << 1 << 0 << 1999 << true;
    QTest::newRow("beyond the samples") << 0 << 1900 << 2100 << false;
    QTest::newRow("no such channel") << 5 << 0 << 100 << false;
  }
  void rangesWithoutStatistics()
  {
    QFETCH(int, kanal);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(bool, lage);
    TMessung m(1);
    Messung(m);
    const TAuswahlStats a = AuswahlStatistikKanal(m, kanal, von, bis, 500);
    QVERIFY(!a.Gueltig);
    QCOMPARE(a.Kanal, kanal);
    if (lage) {
      QCOMPARE(a.Stats.Min, 7.0);
      QCOMPARE(a.Stats.Max, 7.0);
      QCOMPARE(a.Stats.Mittel, 7.0);
    }
  }

  // Channels computed side by side (a range long enough for threads) give what each computed
  // alone gives, to the last bit, in the order asked for.
  void sideBySideAsOneAfterTheOther()
  {
    TMessung m;
    const int n = 120000;
    for (int s = 0; s < n; ++s) m.Zeiten.push_back(45000 + s / 86400.0);
    for (int c = 0; c < 4; ++c) {
      auto k = std::make_unique<TKanal>("K" + std::to_string(c), 'B');
      k->SetAnzahl(n);
      for (int s = 0; s < n; ++s)
        k->Werte[size_t(s)] = float(30 + 20 * std::sin(s * 0.003 * (c + 1)) + (s % (97 + c) == 0 ? 50 : 0));
      k->StatParams.Art = c % 2 ? fs_absAnst : fs_schwelle;
      k->StatParams.Schwelle = c == 2 ? -1 : 15;  // one automatic
      m.KanalAnhaengen(std::move(k));
    }
    const std::vector<int32_t> kanaele{3, 0, 2, 1};
    const std::vector<TAuswahlStats> alle = AuswahlStatistik(m, kanaele, 1000, n - 1000, 800);
    QCOMPARE(alle.size(), kanaele.size());
    for (size_t j = 0; j < kanaele.size(); ++j) {
      const TAuswahlStats einzeln = AuswahlStatistikKanal(m, kanaele[j], 1000, n - 1000, 800);
      QCOMPARE(alle[j].Kanal, kanaele[j]);
      QVERIFY(alle[j].Gueltig && einzeln.Gueltig);
      QVERIFY(Gleich(alle[j].Stats, einzeln.Stats));
      QVERIFY(alle[j].Params == einzeln.Params);
      QCOMPARE(std::memcmp(&alle[j].Params.Schwelle, &einzeln.Params.Schwelle, sizeof(double)), 0);
    }
  }

  // On the worker, and where no thread can be had: the statistics computed here, to the bit;
  // the end is reported either way.
  void jobGivesWhatComputingHereGives_data()
  {
    QTest::addColumn<bool>("ohneFaden");
    QTest::newRow("worker") << false;
    QTest::newRow("no thread to be had") << true;
  }
  void jobGivesWhatComputingHereGives()
  {
    QFETCH(bool, ohneFaden);
    TMessung m(1);
    Messung(m);
    m.Kanal(0)->StatParams.Schwelle = -1;  // automatic
    const std::vector<int32_t> kanaele{1, 0, 5};  // 5: no such channel
    const std::vector<TAuswahlStats> hier = AuswahlStatistik(m, kanaele, 30, 1900, 700);
    THintergrundAuswahl job;
    if (ohneFaden)
      job.Starter = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      };
    std::vector<TAuswahlAuftrag> auftraege;
    for (int32_t k : kanaele) auftraege.push_back(AuswahlAuftrag(m, k, 30, 1900, 700));
    std::atomic<bool> fertig{false};
    job.Starte(std::move(auftraege), [&] { fertig = true; });
    QVERIFY(job.Laeuft());
    const std::vector<TAuswahlStats> dort = job.Abwarten();
    QVERIFY(fertig);
    QVERIFY(!job.Laeuft());
    QCOMPARE(dort.size(), hier.size());
    for (size_t j = 0; j < hier.size(); ++j) {
      QCOMPARE(dort[j].Kanal, hier[j].Kanal);
      QCOMPARE(dort[j].Gueltig, hier[j].Gueltig);
      QVERIFY(dort[j].Params == hier[j].Params);
      QVERIFY(Gleich(dort[j].Stats, hier[j].Stats));
    }
    QVERIFY(dort[1].Gueltig);
    QVERIFY(!dort[2].Gueltig);
    QVERIFY(job.Abwarten().empty());  // taken once
  }
};

QTEST_MAIN(TestAuswahlstats)
#include "tst_auswahlstats.moc"
