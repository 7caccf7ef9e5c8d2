// The WAV reader: any bytes give a recording or the reader's error, never a crash; the
// loudness envelope stays within 0..1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "riff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::unique_ptr<TRIFFchunk> c;
  try {
    c = LiesRiff(data, size);
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (c->Samples.size() > size) std::abort();
  TWaveFile w(std::move(c), "x.wav", 45000);
  for (double p : w.Pegel)
    if (!(p >= 0 && p <= 1)) std::abort();
  if (!(w.Endzeit >= w.Startzeit)) std::abort();
  return 0;
}
