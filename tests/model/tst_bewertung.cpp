#include <QtTest>
#include <algorithm>
#include <cmath>

#include "bewertung.h"
#include "datumzeit.h"
#include "einheiten.h"
#include "messung.h"

namespace {

constexpr double Minute = 1.0 / 1440;

TDateTime Zeit(int tag, int stunde, int minute, int sekunde = 0, int msek = 0)
{
  return EncodeDateTime({2024, 3, 11 + tag, stunde, minute, sekunde, msek});
}

TKanal* Kanal(TMessung& m, const char* name, char code, const std::vector<float>& werte)
{
  auto k = std::make_unique<TKanal>(name, code);
  k->SetAnzahl(int32_t(m.Zeiten.size()));
  for (size_t i = 0; i < k->Werte.size(); ++i) k->Werte[i] = werte[i % werte.size()];
  return m.KanalAnhaengen(std::move(k));
}

// Four days, one row a minute from 11.03.2024 00:00, with an hour missing on the third day
// (the meter paused): channel 0 in nT whose band each row knows, channel 1 in V/m with the
// meter's fault flag on some rows. What the rows hold is chosen here, so that the test counts
// without the code under test.
struct TTagelog {
  TMessung m{1};
  std::vector<int> MinuteDesTages;  // per row
  std::vector<int> Band;            // per row, of channel 0
  std::vector<bool> Markiert;       // per row

  TTagelog()
  {
    // Per band magnitudes from its lower bound to just below the next, signs alternating.
    const std::vector<std::vector<float>> betraege{
        {0, 5, 19.99f}, {20, 50, 99.99f}, {100, 300, 499.9f}, {500, 2000}};
    std::vector<float> x, e;
    uint32_t zufall = 12345;
    for (int minute = 0; minute < 4 * 1440; ++minute) {
      if (minute >= 2 * 1440 + 600 && minute < 2 * 1440 + 660) continue;
      m.Zeiten.push_back(Zeit(0, 0, 0) + minute * Minute);
      MinuteDesTages.push_back(minute % 1440);
      zufall = zufall * 1103515245u + 12345u;
      // Mostly quiet, now and then slight, seldom more: as a bedroom reads.
      const uint32_t w = (zufall >> 16) % 100;
      const int band = w < 70 ? 0 : w < 90 ? 1 : w < 97 ? 2 : 3;
      const auto& b = betraege[size_t(band)];
      const float v = b[(zufall >> 8) % b.size()];
      Band.push_back(band);
      x.push_back(minute % 2 ? -v : v);
      Markiert.push_back(minute % 17 == 3);
      e.push_back(0.2f);
    }
    Kanal(m, "X", 'B', x);
    TKanal* fehler = Kanal(m, "E", 'E', e);
    for (size_t i = 0; i < Markiert.size(); ++i) fehler->Marken[i] = Markiert[i];
  }
};

// The rows of a minute of the day in "hh:mm-hh:mm", counted here from the minute alone.
bool InStunden(int minute, int von, int bis)
{
  return von < bis ? minute >= von && minute < bis : minute >= von || minute < bis;
}

void GleicheBewertung(const TBewertung& a, const TBewertung& b)
{
  QCOMPARE(a.Kanal, b.Kanal);
  QCOMPARE(a.EinheitCode, b.EinheitCode);
  QCOMPARE(a.MitSchwellen, b.MitSchwellen);
  QCOMPARE(a.Zeilen, b.Zeilen);
  QCOMPARE(a.Markiert, b.Markiert);
  QCOMPARE(a.N, b.N);
  QVERIFY(a.Anzahl == b.Anzahl);
  QVERIFY(a.Anteil == b.Anteil);
  QVERIFY(a.Dauer == b.Dauer);
  QCOMPARE(a.Intervall, b.Intervall);
  QCOMPARE(a.Note, b.Note);
  QCOMPARE(a.HoechstesBand, b.HoechstesBand);
  QCOMPARE(a.Min, b.Min);
  QCOMPARE(a.Max, b.Max);
  QCOMPARE(a.Mittel, b.Mittel);
  QCOMPARE(a.P95, b.P95);
}

}  // namespace

class TestBewertung : public QObject {
  Q_OBJECT
 private slots:
  // Shares, time per band, grade and the magnitudes' figures against a count over the rows,
  // for the whole log, a part of it and hours across midnight on every day.
  void sharesAgainstCount_data()
  {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<QString>("stunden");
    QTest::newRow("whole log") << 0 << 99999 << "";
    QTest::newRow("part of it") << 100 << 5000 << "";
    QTest::newRow("nights") << 0 << 99999 << "22:00-06:00";
    QTest::newRow("nights of a part") << 700 << 4000 << "22:00-06:00";
    QTest::newRow("days") << 0 << 99999 << "06:00-22:00";
    QTest::newRow("odd minutes") << 0 << 99999 << "03:17-04:29";
  }
  void sharesAgainstCount()
  {
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(QString, stunden);
    const TTagelog log;
    std::optional<TStunden> s;
    int sv = 0, sb = 1440;
    if (!stunden.isEmpty()) {
      s = LiesStunden(stunden.toStdString());
      QVERIFY(s);
      sv = stunden.left(2).toInt() * 60 + stunden.mid(3, 2).toInt();
      sb = stunden.mid(6, 2).toInt() * 60 + stunden.mid(9, 2).toInt();
    }

    int64_t zeilen = 0, markiert = 0;
    std::array<int64_t, 4> anzahl{};
    std::vector<double> betraege;
    const int letzte = std::min(bis, int(log.m.Zeiten.size()) - 1);
    for (int i = von; i <= letzte; ++i) {
      if (!InStunden(log.MinuteDesTages[size_t(i)], sv, sb)) continue;
      ++zeilen;
      if (log.Markiert[size_t(i)]) {
        ++markiert;
        continue;
      }
      ++anzahl[size_t(log.Band[size_t(i)])];
      betraege.push_back(std::fabs(double(log.m.Kanal(0)->Werte[size_t(i)])));
    }
    const auto n = int64_t(betraege.size());
    QVERIFY(n > 20 && markiert > 0);

    const TBewertung b = Bewerte(log.m, 0, von, bis, s);
    QCOMPARE(b.Zeilen, zeilen);
    QCOMPARE(b.Markiert, markiert);
    QCOMPARE(b.N, n);
    QVERIFY(b.MitAnteilen());
    QVERIFY(std::fabs(b.Intervall / Minute - 1) < 1e-6);  // the missing hour does not count
    const auto rang = (95 * n + 99) / 100;                // ⌈0.95·n⌉
    int64_t kumuliert = 0;
    int note = -1, hoechstes = -1;
    for (size_t j = 0; j < 4; ++j) {
      QCOMPARE(b.Anzahl[j], anzahl[j]);
      QCOMPARE(b.Anteil[j], 100.0 * double(anzahl[j]) / double(n));
      QVERIFY(std::fabs(b.Dauer[j] * 1440 - double(anzahl[j])) <= 1e-6 * double(anzahl[j]));
      kumuliert += anzahl[j];
      if (note < 0 && kumuliert >= rang) note = int(j);
      if (anzahl[j] > 0) hoechstes = int(j);
    }
    QCOMPARE(b.Note, note);
    QCOMPARE(b.HoechstesBand, hoechstes);

    std::sort(betraege.begin(), betraege.end());
    QCOMPARE(b.P95, betraege[size_t(rang) - 1]);
    QCOMPARE(Band(b.P95, b.Schwellen), b.Note);
    QCOMPARE(b.Min, betraege.front());
    QCOMPARE(b.Max, betraege.back());
    double summe = 0;
    for (double v : betraege) summe += v;
    QVERIFY(std::fabs(b.Mittel - summe / double(n)) < 1e-9 * b.Max);

    // All channels at once: the same figures, the V/m channel on the same rows.
    const std::vector<TBewertung> alle = BewerteKanaele(log.m, {0, 1}, von, bis, s);
    QCOMPARE(alle.size(), size_t(2));
    GleicheBewertung(alle[0], b);
    GleicheBewertung(alle[1], Bewerte(log.m, 1, von, bis, s));
    QCOMPARE(alle[1].N, n);
    QCOMPARE(alle[1].Note, 0);  // 0.2 V/m: below T1 of E
  }

  // The hours are judged on each row's own time of day to the millisecond: start included,
  // end excluded.
  void hoursToTheMillisecond_data()
  {
    QTest::addColumn<QString>("stunden");
    QTest::addColumn<int>("summe");  // of the rows' values 1, 2, 4, ... taken
    QTest::newRow("across midnight") << "22:00-06:00" << 2 + 4 + 8 + 16;
    QTest::newRow("the day") << "06:00-22:00" << 1 + 32;
    QTest::newRow("the first minute") << "00:00-00:01" << 8;
    QTest::newRow("the last minute") << "23:59-00:00" << 4;
  }
  void hoursToTheMillisecond()
  {
    QFETCH(QString, stunden);
    QFETCH(int, summe);
    TMessung m(1);
    m.Zeiten = {Zeit(0, 21, 59, 59, 999), Zeit(0, 22, 0), Zeit(0, 23, 59, 59, 999), Zeit(1, 0, 0),
                Zeit(1, 5, 59, 59, 999),  Zeit(1, 6, 0)};
    Kanal(m, "F", 'f', {1, 2, 4, 8, 16, 32});
    const TBewertung b = Bewerte(m, 0, 0, 5, LiesStunden(stunden.toStdString()));
    QCOMPARE(double(b.N) * b.Mittel, double(summe));
    QCOMPARE(b.Zeilen, b.N);
  }

  // The ⌈0.95·N⌉-th smallest magnitude, and its band as the grade: at N = 19 one sample in 19
  // decides, at N = 20 it does not.
  void nearestRank_data()
  {
    QTest::addColumn<int>("leise");  // samples of 10 nT
    QTest::addColumn<int>("laut");   // samples of −600 nT
    QTest::addColumn<double>("p95");
    QTest::addColumn<int>("note");
    QTest::newRow("1") << 0 << 1 << 600.0 << 3;
    QTest::newRow("2") << 1 << 1 << 600.0 << 3;
    QTest::newRow("19") << 18 << 1 << 600.0 << 3;
    QTest::newRow("20") << 19 << 1 << 10.0 << 0;
    QTest::newRow("21, one loud") << 20 << 1 << 10.0 << 0;
    QTest::newRow("21, two loud") << 19 << 2 << 600.0 << 3;
  }
  void nearestRank()
  {
    QFETCH(int, leise);
    QFETCH(int, laut);
    QFETCH(double, p95);
    QFETCH(int, note);
    TMessung m(1);
    std::vector<float> werte(size_t(laut), -600.f);
    werte.insert(werte.end(), size_t(leise), 10.f);
    for (size_t i = 0; i < werte.size(); ++i) m.Zeiten.push_back(Zeit(0, 12, 0, int(i)));
    Kanal(m, "X", 'B', werte);
    const TBewertung b = Bewerte(m, 0, 0, int32_t(werte.size()) - 1);
    QCOMPARE(b.P95, p95);
    QCOMPARE(b.Note, note);
    QCOMPARE(b.HoechstesBand, 3);
    QCOMPARE(b.Max, 600.0);
  }

  // Nearest rank over distinct magnitudes in no order: N = 19, 20, 21 give the 19th, 19th and
  // 20th smallest.
  void nearestRankOfDistinctSamples_data()
  {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("p95");
    QTest::newRow("19") << 19 << 19.0;
    QTest::newRow("20") << 20 << 19.0;
    QTest::newRow("21") << 21 << 20.0;
    QTest::newRow("100") << 100 << 95.0;
    QTest::newRow("101") << 101 << 96.0;
  }
  void nearestRankOfDistinctSamples()
  {
    QFETCH(int, n);
    QFETCH(double, p95);
    TMessung m(1);
    std::vector<float> werte;
    for (int i = 0; i < n; ++i) {
      m.Zeiten.push_back(Zeit(0, 12, i / 60, i % 60));
      werte.push_back(float((i * 11 % n) + 1) * (i % 2 ? -1 : 1));  // 1..n, shuffled
    }
    Kanal(m, "F", 'f', werte);
    const TBewertung b = Bewerte(m, 0, 0, n - 1);
    QCOMPARE(b.N, int64_t(n));
    QCOMPARE(b.P95, p95);
    QCOMPARE(b.Min, 1.0);
    QCOMPARE(b.Max, double(n));
    QCOMPARE(b.Mittel, (n + 1) / 2.0);
  }

  // A row is flagged when any channel's marker is set: its 900 nT counts in no channel, a sum
  // channel (whose own markers stay clear) included.
  void flaggedInAnotherChannel()
  {
    TMessung m(1);
    for (int i = 0; i < 8; ++i) m.Zeiten.push_back(Zeit(0, 8, i));
    TKanal* x = Kanal(m, "X", 'B', {30, 40, 900, 30, 40, 900, 30, 40});
    TKanal* y = Kanal(m, "Y", 'B', {40, 30, 900, 40, 30, 900, 40, 30});
    y->Marken[2] = y->Marken[5] = 1;
    auto summe = std::make_unique<TKanal>("3D", 'B');
    summe->AddUnterkanal(x);
    summe->AddUnterkanal(y);
    summe->Berechne3D();
    m.KanalAnhaengen(std::move(summe));
    QCOMPARE(int(m.Kanal(2)->Marken[2]), 0);
    for (int32_t k = 0; k < 3; ++k) {
      const TBewertung b = Bewerte(m, k, 0, 7);
      QCOMPARE(b.Zeilen, int64_t(8));
      QCOMPARE(b.Markiert, int64_t(2));
      QCOMPARE(b.N, int64_t(6));
      QCOMPARE(b.HoechstesBand, 1);
      QCOMPARE(b.Max, k < 2 ? 40.0 : 50.0);
    }
  }

  // Without guide values the magnitudes are assessed, but there are no bands, shares or grade.
  void unitWithoutGuideValues_data()
  {
    QTest::addColumn<char>("code");
    QTest::newRow("Hz") << 'f';
    QTest::newRow("mV/m") << 'D';
    QTest::newRow("unknown") << '_';
  }
  void unitWithoutGuideValues()
  {
    QFETCH(char, code);
    TMessung m(1);
    for (int i = 0; i < 4; ++i) m.Zeiten.push_back(Zeit(0, 8, i));
    Kanal(m, "K", code, {-3, 1000, 2, 1});
    const TBewertung b = Bewerte(m, 0, 0, 3);
    QVERIFY(!b.MitSchwellen);
    QVERIFY(!b.MitAnteilen());
    QCOMPARE(b.N, int64_t(4));
    QCOMPARE(b.Note, -1);
    QCOMPARE(b.HoechstesBand, -1);
    QVERIFY(b.Anzahl == (std::array<int64_t, 4>{}));
    QVERIFY(b.Anteil == (std::array<double, 4>{}));
    QVERIFY(b.Dauer == (std::array<double, 4>{}));
    QCOMPARE(b.Max, 1000.0);
    QCOMPARE(b.P95, 1000.0);
    QCOMPARE(b.Mittel, 1006 / 4.0);
  }

  // Every row of the range (within the hours) flagged: nothing assessed, the flagged rows
  // counted, no figure that was not measured.
  void everyRowFlagged_data()
  {
    QTest::addColumn<QString>("stunden");
    QTest::addColumn<int>("zeilen");
    QTest::newRow("all hours") << "" << 6;
    QTest::newRow("the night") << "22:00-06:00" << 2;
  }
  void everyRowFlagged()
  {
    QFETCH(QString, stunden);
    QFETCH(int, zeilen);
    TMessung m(1);
    for (int h : {20, 21, 22, 23, 6, 7}) m.Zeiten.push_back(Zeit(h < 12, h, 0));
    TKanal* k = Kanal(m, "X", 'B', {700});
    std::fill(k->Marken.begin(), k->Marken.end(), 1);
    const std::optional<TStunden> s =
        stunden.isEmpty() ? std::nullopt : LiesStunden(stunden.toStdString());
    const TBewertung b = Bewerte(m, 0, 0, 5, s);
    QCOMPARE(b.Zeilen, int64_t(zeilen));
    QCOMPARE(b.Markiert, int64_t(zeilen));
    QCOMPARE(b.N, int64_t(0));
    QVERIFY(b.MitSchwellen);
    QVERIFY(!b.MitAnteilen());
    QCOMPARE(b.Note, -1);
    QCOMPARE(b.HoechstesBand, -1);
    QVERIFY(b.Anzahl == (std::array<int64_t, 4>{}));
    QVERIFY(b.Anteil == (std::array<double, 4>{}));
    QCOMPARE(b.Max, 0.0);
    QCOMPARE(b.P95, 0.0);
  }

  // A single sample, and ranges that reach past the rows or lie outside them.
  void oneSampleAndOuterRanges()
  {
    TMessung m(1);
    for (int i = 0; i < 3; ++i) m.Zeiten.push_back(Zeit(0, 8, i));
    Kanal(m, "X", 'B', {-150, 30, 10});
    const TBewertung eins = Bewerte(m, 0, 0, 0);
    QCOMPARE(eins.N, int64_t(1));
    QCOMPARE(eins.P95, 150.0);
    QCOMPARE(eins.Note, 2);
    QCOMPARE(eins.Intervall, 0.0);
    QVERIFY(eins.Dauer == (std::array<double, 4>{}));
    QCOMPARE(eins.Anteil[2], 100.0);

    const TBewertung darueber = Bewerte(m, 0, -5, 1000);
    QCOMPARE(darueber.Zeilen, int64_t(3));
    QCOMPARE(darueber.N, int64_t(3));
    for (const TBewertung& leer :
         {Bewerte(m, 0, 3, 10), Bewerte(m, 0, 2, 1), Bewerte(m, 1, 0, 2)}) {
      QCOMPARE(leer.Zeilen, int64_t(0));
      QCOMPARE(leer.N, int64_t(0));
      QCOMPARE(leer.Note, -1);
    }
    QCOMPARE(BewerteKanaele(m, {0, 7}, 0, 2)[1].Kanal, 7);
    QCOMPARE(BewerteKanaele(m, {0, 7}, 0, 2)[1].N, int64_t(0));
  }

  // The time per band takes the median spacing of the range's rows; a gap does not move it.
  void medianInterval_data()
  {
    QTest::addColumn<QList<int>>("sekunden");  // of the rows
    QTest::addColumn<double>("intervall");     // seconds
    QTest::newRow("a gap of an hour") << QList<int>{0, 1, 2, 3, 3603} << 1.0;
    QTest::newRow("two spacings: their mean") << QList<int>{0, 1, 3} << 1.5;
    QTest::newRow("four spacings") << QList<int>{0, 2, 4, 5, 6} << 1.5;
    QTest::newRow("one row") << QList<int>{7} << 0.0;
  }
  void medianInterval()
  {
    QFETCH(QList<int>, sekunden);
    QFETCH(double, intervall);
    TMessung m(1);
    for (int s : sekunden) m.Zeiten.push_back(Zeit(0, 8, 0) + s / 86400.0);
    Kanal(m, "X", 'B', {50});
    const TBewertung b = Bewerte(m, 0, 0, int32_t(sekunden.size()) - 1);
    QVERIFY(std::fabs(b.Intervall * 86400 - intervall) < 1e-6);
    QCOMPARE(b.Dauer[1], double(sekunden.size()) * b.Intervall);
  }

  // The bands of |v| (the sample widened to double) against the unit's thresholds: from T1 on
  // slight, from T2 severe, from T3 extreme; negative values by their magnitude.
  void bandsAtTheThresholds_data()
  {
    QTest::addColumn<char>("code");
    QTest::addColumn<float>("wert");
    QTest::addColumn<int>("band");
    QTest::newRow("nT below T1") << 'B' << 19.999f << 0;
    QTest::newRow("nT at T1") << 'B' << 20.f << 1;
    QTest::newRow("nT at -T1") << 'B' << -20.f << 1;
    QTest::newRow("nT at T2") << 'B' << 100.f << 2;
    QTest::newRow("nT below -T3") << 'B' << -499.99f << 2;
    QTest::newRow("nT at T3") << 'B' << 500.f << 3;
    QTest::newRow("nT at -T3") << 'B' << -500.f << 3;
    QTest::newRow("nT zero") << 'B' << 0.f << 0;
    QTest::newRow("mG 0.2 as read") << 'b' << 0.2f << 1;
    QTest::newRow("mG the float below 0.2") << 'b' << std::nextafter(0.2f, 0.f) << 0;
    QTest::newRow("mG at -T3") << 'b' << -5.f << 3;
    QTest::newRow("V/m 0.3 as read") << 'E' << 0.3f << 1;
    QTest::newRow("V/m at T2") << 'E' << -1.5f << 2;
    QTest::newRow("V/m (e) at T1 of E") << 'e' << 0.3f << 0;
    QTest::newRow("V/m (e) at T3") << 'e' << 50.f << 3;
    QTest::newRow("µW/m² below T1") << 'P' << std::nextafter(0.1f, 0.f) << 0;
  }
  void bandsAtTheThresholds()
  {
    QFETCH(char, code);
    QFETCH(float, wert);
    QFETCH(int, band);
    TMessung m(1);
    m.Zeiten = {Zeit(0, 8, 0)};
    Kanal(m, "K", code, {wert});
    const TBewertung b = Bewerte(m, 0, 0, 0);
    QCOMPARE(b.Note, band);
    QCOMPARE(b.HoechstesBand, band);
    QCOMPARE(b.Anzahl[size_t(band)], int64_t(1));
    QCOMPARE(b.Anteil[size_t(band)], 100.0);
    QCOMPARE(Band(std::fabs(double(wert)), b.Schwellen), band);
    for (int j = 0; j < 3; ++j) QCOMPARE(b.Schwellen[size_t(j)], Bewertungsschwellen(code, j));
  }

  void readHours_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("von");  // minutes after midnight; −1: refused
    QTest::addColumn<int>("bis");
    QTest::newRow("night") << "22:00-06:00" << 22 * 60 << 6 * 60;
    QTest::newRow("day") << "06:30-21:45" << 6 * 60 + 30 << 21 * 60 + 45;
    QTest::newRow("to midnight") << "20:00-00:00" << 20 * 60 << 0;
    QTest::newRow("widest") << "00:00-23:59" << 0 << 23 * 60 + 59;
    QTest::newRow("24:00 as end") << "20:00-24:00" << -1 << -1;
    QTest::newRow("24:00 as start") << "24:00-06:00" << -1 << -1;
    QTest::newRow("one-digit hour") << "7:00-08:00" << -1 << -1;
    QTest::newRow("one-digit end") << "22:00-6:00" << -1 << -1;
    QTest::newRow("equal ends") << "22:00-22:00" << -1 << -1;
    QTest::newRow("minute 60") << "22:60-06:00" << -1 << -1;
    QTest::newRow("seconds") << "22:00:00-06:00:00" << -1 << -1;
    QTest::newRow("dots") << "22.00-06.00" << -1 << -1;
    QTest::newRow("other dash") << "22:00–06:00" << -1 << -1;
    QTest::newRow("blank") << "22:00 -06:00" << -1 << -1;
    QTest::newRow("trailing blank") << "22:00-06:00 " << -1 << -1;
    QTest::newRow("sign") << "+2:00-06:00" << -1 << -1;
    QTest::newRow("one end") << "22:00" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("garbage") << "night" << -1 << -1;
  }
  void readHours()
  {
    QFETCH(QString, text);
    QFETCH(int, von);
    QFETCH(int, bis);
    const std::optional<TStunden> s = LiesStunden(text.toStdString());
    QCOMPARE(s.has_value(), von >= 0);
    if (!s) return;
    QCOMPARE(s->Von, von * 60000);
    QCOMPARE(s->Bis, bis * 60000);
    QCOMPARE(QString::fromStdString(StundenText(*s)), text);
  }
};

QTEST_GUILESS_MAIN(TestBewertung)
#include "tst_bewertung.moc"
