/*
 * Applies unit commands to every data set of a window: the switch between unit codes 'B' and 'b',
 * a test for RF analyser channels, and the RF conversion. Each affected set is rescaled, and its
 * unit code and name are changed together.
 */
#include "mpbefehle.h"

#include "einheiten.h"

std::string MPNameMitEinheit(const std::string& name, const std::string& alt,
                             const std::string& neu)
{
  // Example: name "Ch [a]", alt "[a]", neu "[b]" gives "Ch [b]"; any text after alt is dropped,
  // and an empty name gives neu alone.
  const size_t pos = name.find(alt);
  if (pos == std::string::npos) return name.empty() ? neu : name + " " + neu;
  return name.substr(0, pos) + neu;
}

int MPTeslaGauss(TMPDatensaetze& datensaetze, int richtung)
{
  if (richtung != 1 && richtung != 2) return richtung;
  const char von = richtung == 1 ? 'B' : 'b', nach = richtung == 1 ? 'b' : 'B';
  const std::string alt = "[" + EinheitText(von) + "]", neu = "[" + EinheitText(nach) + "]";
  for (auto& ds : datensaetze) {
    if (ds->EinheitCode != von) continue;
    ds->Skalieren(richtung == 1 ? 0.01 : 100);
    ds->EinheitCode = nach;
    ds->Bezeichnung = MPNameMitEinheit(ds->Bezeichnung, alt, neu);
  }
  // The next direction is returned even if no data set had the source code.
  return richtung == 1 ? 2 : 1;
}

bool MPHatHFKanal(const TMPDatensaetze& datensaetze)
{
  for (const auto& ds : datensaetze)
    if (ds->EinheitCode == 'U') return true;
  return false;
}

void MPHFUmrechnen(TMPDatensaetze& datensaetze, double faktor)
{
  for (auto& ds : datensaetze) {
    if (ds->EinheitCode != 'U') continue;
    ds->EinheitCode = 'P';
    ds->Bezeichnung = "HF " + EinheitText('P');
    // The old thresholds are scaled here, but the loop below replaces them with those of "P", so
    // the factor does not affect them.
    ds->Skalieren(faktor);
    for (int k = 1; k <= 3; ++k) ds->SetSchwelle(k, Bewertungsschwellen('P', k - 1));
  }
}
