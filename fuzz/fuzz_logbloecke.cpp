// The log reader on all cores: reading in blocks split anywhere gives exactly what reading one
// line after the other gives. The inputs are logs, as for fuzz_log (its seeds serve here too).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "logleser.h"
#include "logvergleich.h"

namespace {

// Blocks per input, about: handing a block over may wait for a thread to be woken, and the
// inputs of a long run are up to 64 kB, which blocks of a few bytes cut into thousands.
constexpr size_t Bloecke = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string verzeichnis = "/nonexistent-zyv-fuzz";  // no recording is found
  std::istringstream in(text);
  TMessung m(1);
  TLadeOptionen o;
  o.Breite = 50;
  o.ParallelAb = INT64_MAX;
  const TLadeErgebnis erg = LadeLog(m, in, static_cast<int64_t>(size), verzeichnis, o);

  // The blocks' size taken from the input, so that the splits wander.
  std::istringstream wieder(text);
  TMessung p(1);
  TLadeOptionen alle = o;
  alle.ParallelAb = 0;
  alle.Helfer = 1;  // one worker beside the calling thread: each costs a start and a join
  alle.Blockgroesse = 1 + size / Bloecke + (size * 7919 + (size > 0 ? data[size - 1] : 0)) % 211;
  const TLadeErgebnis ep = LadeLog(p, wieder, static_cast<int64_t>(size), verzeichnis, alle);
  if (!logvergleich::Unterschied(m, erg, p, ep).empty()) std::abort();
  return 0;
}
