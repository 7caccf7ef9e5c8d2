#include "auswahlstats.h"

#include <stdexcept>
#include <string>

#include "parallel.h"

TAuswahlStats AuswahlStatistikKanal(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                               int32_t breite)
{
  TAuswahlStats a;
  a.Kanal = kanal;
  const TKanal* k = m.Kanal(kanal);
  if (!k) return a;
  a.Params = k->StatParams;  // the criterion; range and columns follow
  a.Params.Von = von;
  a.Params.Bis = bis;
  a.Params.Breite = bis - von < breite ? bis - von : breite;
  const int64_t zeilen = static_cast<int64_t>(m.Zeiten.size());
  if (!(von < bis && von >= 0 && bis < zeilen)) return a;
  const double zeitschritt =
      (m.Zeiten[static_cast<size_t>(bis)] - m.Zeiten[static_cast<size_t>(von)]) / (bis - von);
  try {
    a.Gueltig = BerechneKanalstats(k->Werte, a.Params, zeitschritt, a.Stats);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(e.what()) + "\r\n" + k->GetName());
  }
  return a;
}

std::vector<TAuswahlStats> AuswahlStatistik(const TMessung& m, const std::vector<int32_t>& kanaele,
                                            int32_t von, int32_t bis, int32_t breite)
{
  // One channel per task, as the statistics of the shown channels run: each task reads only its
  // channel and writes only its own result, so the results are those of one after the other.
  std::vector<TAuswahlStats> ergebnis(kanaele.size());
  ParallelFuerSamples(kanaele.size(), static_cast<int64_t>(bis) - von, [&](size_t j) {
    ergebnis[j] = AuswahlStatistikKanal(m, kanaele[j], von, bis, breite);
  });
  return ergebnis;
}
