#include "kanal.h"

#include <cassert>
#include <cmath>

#include "delimited.h"
#include "einheiten.h"
#include "sprache.h"
#include "zahlformat.h"

TKanal::TKanal(const std::string& name, char code) : Name(name)
{
  SetEinheitCode(code);
  StatParams.Schwelle = -1.0;
}

void TKanal::SetAnzahl(int32_t n)
{
  const size_t neu = n < 0 ? 0 : static_cast<size_t>(n);
  // Readers grow by estimate; reserve exactly so a resize does not double the memory.
  if (neu > Werte.capacity()) Werte.reserve(neu);
  if (neu > Marken.capacity()) Marken.reserve(neu);
  Werte.resize(neu, 0.0f);
  Marken.resize(neu, 0);
  if (Werte.capacity() > neu + neu / 4 + 4096) {
    Werte.shrink_to_fit();
    Marken.shrink_to_fit();
  }
  WerteGeaendert();
}

const TZusammenfassung& TKanal::Zusammenfassung() const
{
  // The arrays are public and changed in place by commands: the counter says when, and the
  // arrays' place and size catch a replaced array.
  const size_t n = std::min(Werte.size(), Marken.size());
  const TGebaut jetzt{stand_, Werte.data(), Marken.data(), Werte.size(), Marken.size()};
  if (!hatZusammenfassung_ || !(gebaut_ == jetzt)) {
    zusammenfassung_.Baue(Werte.data(), Marken.data(), static_cast<int64_t>(n));
    gebaut_ = jetzt;
    hatZusammenfassung_ = true;
  }
#ifndef NDEBUG
  // A change in place without WerteGeaendert() would leave the summary stale: debug builds
  // (and so every test) check it against the samples.
  TZusammenfassung frisch;
  frisch.Baue(Werte.data(), Marken.data(), static_cast<int64_t>(n));
  assert(frisch == zusammenfassung_ && "Werte or Marken changed without WerteGeaendert()");
#endif
  return zusammenfassung_;
}

std::string TKanal::GetName() const { return Name == "3D" ? Sprachtext(wSumme) : Name; }

void TKanal::SetEinheit(const std::string& text)
{
  Einheit = text;
  EinheitCode = EinheitCodeVonText(text);
}

void TKanal::SetEinheitCode(char code)
{
  Einheit = EinheitText(code);
  EinheitCode = code;
}

void TKanal::AddUnterkanal(TKanal* k)
{
  Unterkanaele.push_back(k);
  StatParams = k->StatParams;
  Zeitschritt = k->Zeitschritt;  // without it the first statistics would count no edges per hour
}

void TKanal::Berechne3D()
{
  if (Unterkanaele.empty()) return;
  size_t n = 0;
  for (TKanal* k : Unterkanaele) {
    if (k == this) continue;  // a sum never contains itself
    k->Berechne3D();
    n = std::max(n, k->Werte.size());
  }
  SetAnzahl(static_cast<int32_t>(n));
  for (size_t j = 0; j < n; ++j) {
    double s = 0;
    for (const TKanal* k : Unterkanaele) {
      if (k == this || j >= k->Werte.size()) continue;
      const double v = k->Werte[j];
      s += v * v;
    }
    Werte[j] = AlsSample(std::sqrt(s));
    Marken[j] = 0;
  }
  WerteGeaendert();
}

void TKanal::UpdateStats()
{
  if (Stats.Params != StatParams) BerechneStats();
}

std::string TKanal::FlankenkritText() const
{
  return JoinDelimited({Name, GetName(), std::to_string(static_cast<int32_t>(StatParams.Art)),
                        FloatToStrExp(StatParams.Schwelle)},
                       ',');
}

void TKanal::SetFlankenkrit(const std::string& s)
{
  const std::vector<std::string> items = SplitDelimited(s, ',');
  if (items.size() <= 3) return;
  const int32_t art = StrToInt(items[2]);
  StatParams.Art = static_cast<TFlankenSchwellenArt>(art);
  StatParams.Schwelle = StrToFloatDef(items[3], 0);
}
