#pragma once
// The minimal one-core streaming baseline of reading a log: the file through a fixed 1 MiB
// buffer, every date, time and value (decimal comma included) converted into per-channel
// arrays as the reader stores them (times as days, values as floats). Nothing else: no
// remarks, records, checks or messages.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace basislinie {

struct TDaten {
  std::vector<double> Zeiten;
  std::vector<std::vector<float>> Werte;  // per channel
};

// Days since 1899-12-30 of a civil date.
inline int64_t Tage(int64_t j, int64_t m, int64_t t)
{
  j -= m <= 2;
  const int64_t era = (j >= 0 ? j : j - 399) / 400;
  const int64_t yoe = j - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 25569;
}

inline int Zahl(const char* p, int n)
{
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
  return v;
}

// A value text p..q-1 with a decimal comma (or point).
inline double Wert(const char* p, const char* q)
{
  char zahl[32];
  const size_t n = std::min<size_t>(static_cast<size_t>(q - p), sizeof zahl);
  std::memcpy(zahl, p, n);
  if (char* k = static_cast<char*>(std::memchr(zahl, ',', n))) *k = '.';
  double x = 0;
  std::from_chars(zahl, zahl + n, x);
  return x;
}

inline void Zeile(const char* a, const char* e, TDaten& d)
{
  if (e - a < 24 || *a < '0' || *a > '9') return;
  const double tage = static_cast<double>(Tage(Zahl(a + 6, 4), Zahl(a + 3, 2), Zahl(a, 2)));
  const double ms = ((Zahl(a + 11, 2) * 60.0 + Zahl(a + 14, 2)) * 60.0 + Zahl(a + 17, 2)) * 1000.0 +
                    (a[20] - '0') * 100;
  d.Zeiten.push_back(tage + ms / 86400000.0);
  const char* p = a + 24;
  for (auto& kanal : d.Werte) {
    const char* q = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(e - p)));
    if (!q) q = e;
    kanal.push_back(static_cast<float>(Wert(p, q)));
    p = q < e ? q + 1 : e;
  }
}

// Reads `pfad` through a fixed 1 MiB buffer and hands every line (without its LF) to
// zeile(begin, end).
template <typename F>
void Zeilenweise(const std::string& pfad, F zeile)
{
  std::ifstream f(pfad, std::ios::binary);
  std::vector<char> block(size_t(1) << 20);
  std::string rest;
  while (f) {
    f.read(block.data(), static_cast<std::streamsize>(block.size()));
    const char* a = block.data();
    const char* ende = a + f.gcount();
    while (a < ende) {
      const char* nl =
          static_cast<const char*>(std::memchr(a, '\n', static_cast<size_t>(ende - a)));
      if (!nl) {
        rest.append(a, ende);
        break;
      }
      if (!rest.empty()) {
        rest.append(a, nl);
        zeile(rest.data(), rest.data() + rest.size());
        rest.clear();
      } else {
        zeile(a, nl);
      }
      a = nl + 1;
    }
  }
}

// Reads `pfad`; the channels are the header's items but the first, "Date" and "User".
inline TDaten Lies(const std::string& pfad, int64_t dateigroesse)
{
  TDaten d;
  bool kopf = true;
  Zeilenweise(pfad, [&](const char* a, const char* e) {
    if (kopf) {
      kopf = false;
      const auto kanaele = std::count(a, e, ';') - 1;
      d.Werte.resize(static_cast<size_t>(std::max<std::ptrdiff_t>(kanaele, 0)));
      return;
    }
    if (d.Zeiten.empty()) {  // room by the first row's length
      const auto schaetzung = static_cast<size_t>(dateigroesse / (e - a + 1) * 21 / 20);
      d.Zeiten.reserve(schaetzung);
      for (auto& k : d.Werte) k.reserve(schaetzung);
    }
    Zeile(a, e, d);
  });
  return d;
}

}  // namespace basislinie
