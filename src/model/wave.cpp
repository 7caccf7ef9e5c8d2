#include "wave.h"

#include <cmath>

#include "zahlformat.h"

TWaveFile::TWaveFile(std::unique_ptr<TRIFFchunk> chunk, const std::string& dateiname,
                     TDateTime startzeit)
    : Chunk(std::move(chunk)), Startzeit(startzeit), Endzeit(startzeit), Dateiname(dateiname)
{
  // A missing chunk becomes an empty one, so Chunk is never null and Pegel stays empty.
  if (!Chunk) Chunk = std::make_unique<TRIFFchunk>();
  if (Chunk->Abtastrate > 0)
    Endzeit = Startzeit + static_cast<double>(Chunk->Samples.size()) / Chunk->Abtastrate / 86400;
  Pegel = BerechnePegel(*Chunk);
}

std::vector<double> BerechnePegel(const TRIFFchunk& c)
{
  std::vector<double> pegel;
  const auto n = static_cast<int64_t>(c.Samples.size());
  const double rate = c.Abtastrate;
  if (rate <= 0 || n < 2) return pegel;
  // E.g. 8001 samples at 8000 Hz: 8000 / 8000 / 0.01 gives 100 blocks.
  int64_t bloecke = NaechsteGanzzahl64((n - 1) / rate / 0.01);
  // Below 100 Hz a block would be shorter than a sample; a lying header must not make the
  // envelope larger than the recording.
  if (bloecke > n) bloecke = n;
  if (bloecke <= 0) return pegel;
  pegel.assign(static_cast<size_t>(bloecke), 0.0);
  const uint8_t* s = c.Samples.data();
  double groesster = 0;
  for (int64_t b = 0; b < bloecke; ++b) {
    // At 8000 Hz block b spans samples 80b..80(b+1) inclusive, so neighbours share an edge sample.
    int64_t s0 = NaechsteGanzzahl64(rate * 0.01 * b);
    int64_t s1 = NaechsteGanzzahl64(rate * 0.01 * (b + 1));
    if (s0 < 0) s0 = 0;
    if (s1 > n - 1) s1 = n - 1;
    if (s0 > s1) continue;
    double summe = 0;
    for (int64_t i = s0; i <= s1; ++i) summe += s[i];
    const double m = summe / static_cast<double>(s1 - s0 + 1);
    double q = 0;
    for (int64_t i = s0; i <= s1; ++i) q += (s[i] - m) * (s[i] - m);
    const double p = std::sqrt(q) / static_cast<double>(s1 - s0 + 1);
    pegel[static_cast<size_t>(b)] = p;
    if (p > groesster) groesster = p;
  }
  // The floor keeps a near-silent recording near zero instead of scaling its noise up to 1.
  if (groesster < 0.1) groesster = 0.1;
  for (double& p : pegel) p /= groesster;
  return pegel;
}
