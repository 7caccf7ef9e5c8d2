/*
 * Holds the edge-criteria rules as free functions over a TMessung and its channels' StatParams; a
 * vector from KriterienSichern given back to KriterienWiederherstellen restores every channel it
 * covers.
 */
#include "flankenkrit.h"

#include <cmath>

#include "zahlformat.h"

double FlKritVorgabe(int art, double mittel, double stdAbw)
{
  switch (art) {
    case fs_absAnst:
      return stdAbw;
    case fs_relAnst:
      return 2.0;
    case fs_steigung:
      return 5000.0;
    case fs_schwelle:
      return mittel + stdAbw;
    default:
      return 0;
  }
}

int FlKritDezimalen(const std::string& einheit, int art)
{
  return einheit == "nT" && art != fs_relAnst ? 0 : 1;
}

double FlKritQuantisieren(double x, int dezimalen)
{
  const double f = std::pow(10.0, dezimalen);
  // Halves go to even through RundeGerade; if scaling overflows (1e308 with 1 decimal), the
  // non-finite result is dropped and x returned as it was.
  const double q = RundeGerade(x * f) / f;
  return std::isfinite(q) ? q : x;
}

std::string FlKritEinheitText(const std::string& einheit, int art)
{
  switch (art) {
    case fs_absAnst:
    case fs_schwelle:
      return einheit;
    case fs_steigung:
      return einheit + "/s";
    default:
      return std::string();
  }
}

void FlankenkritSetzen(TMessung& m, int32_t index, bool alle, int art, double wert)
{
  if (art < fs_absAnst || art > fs_schwelle) return;
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    // Channels other than `index` are skipped unless `alle` is set.
    if (i != index && !alle) continue;
    TKanal& k = *m.Kanal(i);
    k.StatParams.Schwelle = wert;
    k.StatParams.Art = static_cast<TFlankenSchwellenArt>(art);
  }
  // Set even when `index` matched no channel.
  m.Geaendert = true;
}

std::vector<TKanalStatParams> KriterienSichern(const TMessung& m)
{
  std::vector<TKanalStatParams> s;
  s.reserve(m.Kanaele.size());
  for (const auto& k : m.Kanaele) s.push_back(k->StatParams);
  return s;
}

void KriterienWiederherstellen(TMessung& m, const std::vector<TKanalStatParams>& sicherung)
{
  // Only as many channels as both hold; extra channels keep their parameters.
  for (size_t i = 0; i < m.Kanaele.size() && i < sicherung.size(); ++i)
    m.Kanaele[i]->StatParams = sicherung[i];
}
