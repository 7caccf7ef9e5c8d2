// Multi-point reader: any bytes give data sets or one of the reader's messages, never a crash;
// everything the window does with what was read stays defined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "mpbefehle.h"
#include "mpdatei.h"

namespace {
// Accepts an error text only when it begins with one of the reader's known message prefixes; any
// other text aborts the run.
bool Bekannt(const std::string& f)
{
  for (const char* anfang : {"Bad Header ", "not enought points", "to many points", "Line ",
                             "File too large", "Too many channels"})
    if (f.rfind(anfang, 0) == 0) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The first byte picks the file name, so an empty input has nothing to read.
  if (size == 0) return 0;
  static const char* const namen[] = {"a.4PM", "a.6pm", "a.9PM", "a"};
  // The first byte modulo 4 picks the name: 6 gives "a.9PM" and 7 gives the bare "a", so each
  // extension is tried.
  const char* name = namen[data[0] % 4];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  TMPLesergebnis e = LeseMPDaten(text, name);
  if (!e.Ok() && !Bekannt(e.Fehler)) std::abort();
  if (e.Datensaetze.size() > static_cast<size_t>(MPMaxKanaele)) std::abort();

  // Reading the same text through a stream must give the same error and the same count of data
  // sets as reading the view.
  std::istringstream strom{std::string(text)};
  const TMPLesergebnis s = LeseMPDaten(strom, name);
  if (s.Fehler != e.Fehler || s.Datensaetze.size() != e.Datensaetze.size()) std::abort();

  for (const auto& ds : e.Datensaetze) {
    if (ds->Punktzahl < 0 || ds->Punktzahl > MPMaxPunkte) std::abort();
    // Each relative mode is set in turn, and every index up to MPMaxPunkte is formatted and
    // coloured, even past Punktzahl; a colour must fit in 24 bits.
    for (auto modus : {mpdsr_abs, mpdsr_avg, mpdsr_max, mpdsr_min}) {
      ds->SetRelModus(modus);
      for (int i = 0; i < MPMaxPunkte; ++i) {
        const double v = ds->RelWert(i);
        if (ds->FormatWert(v, ',').empty()) std::abort();
        if (ds->WertFarbe(v) > 0xFFFFFF) std::abort();
      }
    }
  }
  // Only the return of the unit conversions is checked, not their results.
  MPTeslaGauss(e.Datensaetze, 1);
  MPHFUmrechnen(e.Datensaetze, 0.01);
  MPTeslaGauss(e.Datensaetze, 2);
  return 0;
}
