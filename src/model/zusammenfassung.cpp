#include "zusammenfassung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void BetragsExtreme(const float* v, int64_t anzahl, float& kleinster, float& groesster)
{
  float lo = kleinster, hi = groesster;
  int64_t j = 0;
#if defined(__SSE2__)
  if (anzahl >= 8) {
    const __m128 betrag = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 vlo = _mm_set1_ps(lo), vhi = _mm_set1_ps(hi);
    for (; j + 4 <= anzahl; j += 4) {
      const __m128 a = _mm_and_ps(_mm_loadu_ps(v + j), betrag);
      vlo = _mm_min_ps(vlo, a);
      vhi = _mm_max_ps(vhi, a);
    }
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, vlo);
    _mm_store_ps(h, vhi);
    lo = std::min({l[0], l[1], l[2], l[3]});
    hi = std::max({h[0], h[1], h[2], h[3]});
  }
#endif
  for (; j < anzahl; ++j) {
    const float a = std::fabs(v[j]);
    lo = a < lo ? a : lo;
    hi = a > hi ? a : hi;
  }
  kleinster = lo;
  groesster = hi;
}

namespace {

constexpr float Unendlich = std::numeric_limits<float>::infinity();

// The extremes of the unmarked magnitudes among samples a..e-1; true when one was marked.
bool Proben(const float* werte, const uint8_t* marken, int64_t a, int64_t e, bool mitMarken,
            float& lo, float& hi)
{
  if (!mitMarken) {
    BetragsExtreme(werte + a, e - a, lo, hi);
    return false;
  }
  bool markiert = false;
  for (int64_t i = a; i < e; ++i) {
    if (marken[i]) {
      markiert = true;
      continue;
    }
    const float b = std::fabs(werte[i]);
    lo = b < lo ? b : lo;
    hi = b > hi ? b : hi;
  }
  return markiert;
}

}  // namespace

void TZusammenfassung::Baue(const float* werte, const uint8_t* marken, int64_t anzahl)
{
  stufen_.clear();
  anzahl_ = std::max<int64_t>(anzahl, 0);
  if (anzahl_ == 0) return;

  TStufe erste;
  erste.Groesse = Block;
  const auto bloecke = static_cast<size_t>((anzahl_ + Block - 1) / Block);
  erste.Min.resize(bloecke);
  erste.Max.resize(bloecke);
  erste.Markiert.resize(bloecke);
  for (size_t b = 0; b < bloecke; ++b) {
    const int64_t a = static_cast<int64_t>(b) * Block, e = std::min(a + Block, anzahl_);
    uint8_t oder = 0;
    for (int64_t i = a; i < e; ++i) oder |= marken[i];
    float lo = Unendlich, hi = -Unendlich;
    erste.Markiert[b] = Proben(werte, marken, a, e, oder != 0, lo, hi);
    erste.Min[b] = lo;
    erste.Max[b] = hi;
  }
  stufen_.push_back(std::move(erste));

  // Every level above combines Faecher blocks of the one below, up to one block for all.
  while (stufen_.back().Min.size() > 1) {
    const TStufe& unten = stufen_.back();
    TStufe oben;
    oben.Groesse = unten.Groesse * Faecher;
    const size_t n = (unten.Min.size() + Faecher - 1) / Faecher;
    oben.Min.assign(n, Unendlich);
    oben.Max.assign(n, -Unendlich);
    oben.Markiert.assign(n, 0);
    for (size_t j = 0; j < unten.Min.size(); ++j) {
      const size_t o = j / Faecher;
      oben.Min[o] = std::min(oben.Min[o], unten.Min[j]);
      oben.Max[o] = std::max(oben.Max[o], unten.Max[j]);
      oben.Markiert[o] |= unten.Markiert[j];
    }
    stufen_.push_back(std::move(oben));
  }
}

bool TZusammenfassung::Bereich(const float* werte, const uint8_t* marken, int64_t von, int64_t bis,
                               TBereich& b) const
{
  von = std::max<int64_t>(von, 0);
  bis = std::min(bis, anzahl_);
  if (von >= bis) return false;

  float lo = Unendlich, hi = -Unendlich;
  bool markiert = false;
  // The elements a..e-1 of level L: samples for L = 0, else blocks of stufen_[L - 1].
  auto elemente = [&](size_t L, int64_t a, int64_t e) {
    if (a >= e) return;
    if (L == 0) {
      // At most two first-level blocks: their markers tell whether the samples need a look.
      bool mitMarken = false;
      for (int64_t j = a / Block; j <= (e - 1) / Block; ++j)
        mitMarken = mitMarken || stufen_[0].Markiert[static_cast<size_t>(j)];
      markiert = Proben(werte, marken, a, e, mitMarken, lo, hi) || markiert;
      return;
    }
    const TStufe& s = stufen_[L - 1];
    for (int64_t j = a / s.Groesse; j < e / s.Groesse; ++j) {
      const auto k = static_cast<size_t>(j);
      lo = std::min(lo, s.Min[k]);
      hi = std::max(hi, s.Max[k]);
      markiert = markiert || s.Markiert[k];
    }
  };
  // Whole blocks of the next level up are taken as they are; only the ends come from below.
  int64_t a = von, e = bis;
  size_t L = 0;
  for (;;) {
    if (L < stufen_.size()) {
      const int64_t g = stufen_[L].Groesse;
      const int64_t A = (a + g - 1) / g * g, E = e / g * g;
      if (A < E) {
        elemente(L, a, A);
        elemente(L, E, e);
        a = A;
        e = E;
        ++L;
        continue;
      }
    }
    elemente(L, a, e);
    break;
  }
  if (!(lo <= hi)) return false;
  b.Kleinster = lo;
  b.Groesster = hi;
  b.Erste = markiert ? ErsteUnmarkierte(marken, von, bis) : von;
  b.Letzte = markiert ? LetzteUnmarkierte(marken, von, bis) : bis - 1;
  const int64_t davor = b.Erste - 1;
  b.VorherMarkiert =
      davor >= 0 && stufen_[0].Markiert[static_cast<size_t>(davor / Block)] && marken[davor];
  return true;
}

// Steps over marked samples, and over whole blocks that hold nothing else, from the front. Such
// a block may reach past the run: it holds no unmarked sample there either.
int64_t TZusammenfassung::ErsteUnmarkierte(const uint8_t* marken, int64_t von, int64_t bis) const
{
  int64_t i = von;
  while (i < bis) {
    if (!marken[i]) return i;
    int64_t schritt = 1;
    for (size_t s = 0; s < stufen_.size(); ++s) {
      const int64_t g = stufen_[s].Groesse;
      if (i % g != 0 || !Leer(s, i / g)) break;
      schritt = g;
    }
    i += schritt;
  }
  return -1;
}

// The same from the back.
int64_t TZusammenfassung::LetzteUnmarkierte(const uint8_t* marken, int64_t von, int64_t bis) const
{
  int64_t i = bis - 1;
  while (i >= von) {
    if (!marken[i]) return i;
    int64_t schritt = 1;
    for (size_t s = 0; s < stufen_.size(); ++s) {
      const int64_t g = stufen_[s].Groesse;
      if ((i + 1) % g != 0 || !Leer(s, (i + 1) / g - 1)) break;
      schritt = g;
    }
    i -= schritt;
  }
  return -1;
}

bool TZusammenfassung::operator==(const TZusammenfassung& o) const
{
  if (anzahl_ != o.anzahl_ || stufen_.size() != o.stufen_.size()) return false;
  // Bit for bit, so that a NaN compares equal to itself.
  auto gleich = [](const std::vector<float>& x, const std::vector<float>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
  };
  for (size_t s = 0; s < stufen_.size(); ++s) {
    const TStufe &a = stufen_[s], &b = o.stufen_[s];
    if (a.Groesse != b.Groesse || !gleich(a.Min, b.Min) || !gleich(a.Max, b.Max) ||
        a.Markiert != b.Markiert)
      return false;
  }
  return true;
}
