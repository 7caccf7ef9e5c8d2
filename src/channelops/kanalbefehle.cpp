#include "kanalbefehle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sprache.h"

namespace {

// Thresholds of these criteria are values in the channel's unit; the relative increment is a
// plain factor.
bool SchwelleInEinheit(TFlankenSchwellenArt art)
{
  return art == fs_absAnst || art == fs_steigung || art == fs_schwelle;
}

// 100 nT = 1 mG.
double NachMilliGauss(double x)
{
  return x / 100.0;
}
double NachNanoTesla(double x)
{
  return x * 100.0;
}

void UmEinheitWechseln(TKanal& k, char neu, double (*umrechnen)(double))
{
  k.SetEinheitCode(neu);
  for (float& w : k.Werte) w = AlsSample(umrechnen(static_cast<double>(w)));
  std::fill(k.Marken.begin(), k.Marken.end(), uint8_t(0));
  k.WerteGeaendert();
  // The criterion follows the samples, so the same edges stay edges; an automatic threshold
  // (negative) is decided again by the statistics.
  if (SchwelleInEinheit(k.StatParams.Art) && k.StatParams.Schwelle > 0)
    k.StatParams.Schwelle = umrechnen(k.StatParams.Schwelle);
  // Forget what the last statistics were computed with, so they are computed again even when
  // nothing in StatParams changed (a threshold of 0).
  k.Stats.Params = TKanalStatParams{};
  k.Stats.Params.Breite = -1;
  k.UpdateStats();
}

}  // namespace

int TeslaGaussUmschalten(TMessung& m, int tag)
{
  m.Geaendert = true;
  if (tag != 1 && tag != 2) return tag;
  const char von = tag == 1 ? 'B' : 'b';
  const char nach = tag == 1 ? 'b' : 'B';
  for (auto& k : m.Kanaele)
    if (k->GetEinheitCode() == von)
      UmEinheitWechseln(*k, nach, tag == 1 ? NachMilliGauss : NachNanoTesla);
  return tag == 1 ? 2 : 1;
}

std::string TeslaGaussText(int tag)
{
  return tag == 2 ? "mG -> nT" : "nT -> mG";
}

TKanal* HFUmrechnen(TMessung& m, int32_t quelle, double faktor)
{
  const TKanal* q = m.Kanal(quelle);
  if (!q || !m.KannKanalAnhaengen()) return nullptr;
  const int32_t index = m.KanalAnzahl();
  auto neu = std::make_unique<TKanal>("HF", 'P');
  neu->Farbe = m.Farbtabelle[static_cast<size_t>(index)];
  neu->SetAnzahl(q->Anzahl());
  const size_t n = std::min(m.Zeiten.size(), q->Werte.size());
  for (size_t i = 0; i < n; ++i)
    neu->Werte[i] = AlsSample(std::fabs(faktor * static_cast<double>(q->Werte[i])));
  neu->WerteGeaendert();
  TKanal* k = m.KanalAnhaengen(std::move(neu));
  m.Angezeigt[static_cast<size_t>(index)] = true;
  m.Geaendert = true;
  return k;
}

TSummenErgebnis KanaeleSummieren(TMessung& m)
{
  std::vector<TKanal*> teile;
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i)
    if (m.Angezeigt[static_cast<size_t>(i)]) teile.push_back(m.Kanal(i));
  if (teile.empty()) return TSummenErgebnis::KeinKanal;

  std::string name;
  for (const TKanal* k : teile) name += k->GetName() + " ";
  const auto leer = [](unsigned char c) { return c <= ' '; };
  size_t a = 0, e = name.size();
  while (a < e && leer(static_cast<unsigned char>(name[a]))) ++a;
  while (e > a && leer(static_cast<unsigned char>(name[e - 1]))) --e;
  name = name.substr(a, e - a);

  // Units outside the table all share the code "_", so their texts must match as well.
  const TKanal* erster = teile.front();
  for (const TKanal* k : teile)
    if (k->GetEinheitCode() != erster->GetEinheitCode() ||
        (erster->GetEinheitCode() == '_' && k->GetEinheit() != erster->GetEinheit()))
      return TSummenErgebnis::UngleicheEinheiten;
  if (!m.KannKanalAnhaengen()) return TSummenErgebnis::KeinPlatz;

  const int32_t index = m.KanalAnzahl();
  auto neu = std::make_unique<TKanal>(name, erster->GetEinheitCode());
  neu->Einheit = erster->GetEinheit();
  neu->Farbe = m.Farbtabelle[static_cast<size_t>(index)];
  TKanal* k = m.KanalAnhaengen(std::move(neu));
  for (TKanal* t : teile) k->AddUnterkanal(t);
  k->Berechne3D();
  k->UpdateStats();
  return TSummenErgebnis::Angehaengt;
}

void KanalUmbenennen(TMessung& m, int32_t i, const std::string& name)
{
  if (TKanal* k = m.Kanal(i)) k->SetName(name);
  m.Geaendert = true;
}

bool KanalLoeschen(TMessung& m, int32_t i)
{
  if (!m.Kanal(i)) return false;
  m.DeleteKanal(i);
  m.Geaendert = true;
  return true;
}

std::string KeinPlatzText()
{
  return SprachtextMit(wKeinKanalPlatz, {std::to_string(MaxKanaele)});
}
