// Reading a GPX track of 100,000 points, and one channel of a day's log (43,200 samples) along
// it into the KML document, one point per sample. Both should take well under a second; the
// reading time should grow linearly with the points and not with the nesting of the file.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "kmlexport.h"

namespace {

const TDateTime Start = EncodeDateTime({2024, 3, 12, 7, 0, 0, 0});

QByteArray Gpx(int punkte)
{
  QByteArray b = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n";
  for (int i = 0; i < punkte; ++i) {
    const TDatumZeit d = DecodeDateTime(Start + i / 86400.0);
    b += QString::asprintf(
             "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>280.0</ele>"
             "<time>%04d-%02d-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
             47.98 + i * 1e-7, 7.85 + i * 1e-7, d.Jahr, d.Monat, d.Tag, d.Stunde, d.Minute,
             d.Sekunde)
             .toLatin1();
  }
  return b + "</trkseg></trk></gpx>\n";
}

QByteArray Verschachtelt(int tiefe)
{
  return "<gpx>" + QByteArray("<trk>").repeated(tiefe) + QByteArray("</trk>").repeated(tiefe) +
         "</gpx>";
}

void LadeTrack(benchmark::State& state)
{
  const QByteArray b = Gpx(int(state.range(0)));
  for (auto _ : state) {
    TPosDaten p("x");
    benchmark::DoNotOptimize(p.LadeGPXDaten(b));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LadeTrack)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void LadeVerschachtelt(benchmark::State& state)
{
  const QByteArray b = Verschachtelt(int(state.range(0)));
  for (auto _ : state) {
    TPosDaten p("x");
    benchmark::DoNotOptimize(p.LadeGPXDaten(b));
  }
}
BENCHMARK(LadeVerschachtelt)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void KanalEntlangTrack(benchmark::State& state)
{
  TPosDaten track("x");
  track.LadeGPXDaten(Gpx(86401));
  TKanal k("X", 'B');
  std::vector<TDateTime> zeiten;
  for (int i = 0; i < 43200; ++i) zeiten.push_back(Start + 3600.0 / 86400 + i * 2.0 / 86400);
  k.SetAnzahl(43200);
  for (int i = 0; i < 43200; ++i) k.Werte[size_t(i)] = float(20 + i % 37);
  for (auto _ : state) {
    TPosDaten p("log.txt");
    p.Track = track.Track;
    p.AddKanal(k, 0x0000FF, 1, wa_max, 0.1 / 86400, 3600.0 / 86400, zeiten);
    benchmark::DoNotOptimize(p.Dokument.toByteArray(2).size());
  }
  state.SetItemsProcessed(state.iterations() * 43200);
}
BENCHMARK(KanalEntlangTrack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
