// The log reader: any bytes give a consistent measurement or a refusal, never a crash; what
// was read can be written again. Reading in blocks on all cores has a target of its own
// (fuzz_logbloecke): its threads cost more per input than all of this.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "logleser.h"
#include "logschreiber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  TMessung m(1);
  TLadeOptionen o;
  o.Breite = 50;
  o.ParallelAb = INT64_MAX;
  // No directory: an "A" remark finds no recording, and nothing outside is touched.
  const TLadeErgebnis erg = LadeLog(m, in, static_cast<int64_t>(size), "/nonexistent-zyv-fuzz", o);
  for (const auto& k : m.Kanaele)
    if (k->Werte.size() != m.Zeiten.size() || k->Marken.size() != m.Zeiten.size()) std::abort();
  if (m.KanalAnzahl() > MaxKanaele) std::abort();
  if (erg.Art == TLadeArt::Gelesen) {
    const auto n = static_cast<int32_t>(m.Zeiten.size());
    if (!(m.ViewFrom == 0 && m.ViewTo == n - 1) &&
        !(m.ViewFrom >= 0 && m.ViewFrom < m.ViewTo && m.ViewTo < n))
      std::abort();
    for (const auto& c : m.Kommentare)
      if (c.Position < 0 || c.Position >= n || c.Text.empty()) std::abort();
    const std::string neu = LogText(m);
    if (neu.empty()) std::abort();
  }
  return 0;
}
