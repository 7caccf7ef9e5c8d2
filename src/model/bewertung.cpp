#include "bewertung.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "datumzeit.h"
#include "einheiten.h"

namespace {

bool Ziffern(std::string_view s, size_t pos, int& wert)
{
  if (pos + 2 > s.size() || s[pos] < '0' || s[pos] > '9' || s[pos + 1] < '0' || s[pos + 1] > '9')
    return false;
  wert = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
  return true;
}

// "hh:mm" at `pos`, as milliseconds after midnight; −1 when it is not that.
int32_t Uhrzeit(std::string_view s, size_t pos)
{
  int h = 0, m = 0;
  if (!Ziffern(s, pos, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !Ziffern(s, pos + 3, m) ||
      h > 23 || m > 59)
    return -1;
  return (h * 60 + m) * 60000;
}

}  // namespace

std::optional<TStunden> LiesStunden(std::string_view text)
{
  if (text.size() != 11 || text[5] != '-') return std::nullopt;
  const int32_t von = Uhrzeit(text, 0), bis = Uhrzeit(text, 6);
  if (von < 0 || bis < 0 || von == bis) return std::nullopt;
  return TStunden{von, bis};
}

std::string StundenText(const TStunden& s)
{
  std::string text;
  for (const int32_t ms : {s.Von, s.Bis}) {
    const int minuten = ms / 60000 % 1440;
    const int h = minuten / 60, m = minuten % 60;
    if (!text.empty()) text += '-';
    text += {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10)};
  }
  return text;
}

int Band(double betrag, const std::array<double, 3>& t)
{
  if (betrag >= t[2]) return 3;
  if (betrag >= t[1]) return 2;
  if (betrag >= t[0]) return 1;
  return 0;
}

TBewertung Bewerte(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                   const std::optional<TStunden>& stunden)
{
  TBewertung b;
  b.Kanal = kanal;
  const TKanal* k = m.Kanal(kanal);
  if (!k) return b;
  b.EinheitCode = k->GetEinheitCode();
  for (int j = 0; j < 3; ++j) b.Schwellen[size_t(j)] = Bewertungsschwellen(b.EinheitCode, j);
  b.MitSchwellen = b.Schwellen[0] > 0;

  const int64_t zeilen = static_cast<int64_t>(m.Zeiten.size());
  const int64_t a = std::max<int64_t>(von, 0);
  const int64_t e = std::min<int64_t>({bis, zeilen - 1, int64_t(k->Anzahl()) - 1});
  if (a > e) return b;

  // The rows' spacing: its median, which a gap in the log does not move.
  if (e > a) {
    std::vector<double> abstaende(static_cast<size_t>(e - a));
    for (int64_t i = a; i < e; ++i)
      abstaende[size_t(i - a)] = m.Zeiten[size_t(i + 1)] - m.Zeiten[size_t(i)];
    const size_t mitte = (abstaende.size() - 1) / 2;
    std::nth_element(abstaende.begin(), abstaende.begin() + long(mitte), abstaende.end());
    b.Intervall = abstaende[mitte];
  }

  // The magnitudes of the samples assessed: in the hours, on rows no channel flagged.
  std::vector<float> betraege;
  betraege.reserve(static_cast<size_t>(e - a + 1));
  double summe = 0;
  for (int64_t i = a; i <= e; ++i) {
    const auto s = static_cast<size_t>(i);
    if (stunden && !stunden->Enthaelt(TagesMSek(m.Zeiten[s]))) continue;
    ++b.Zeilen;
    bool markiert = false;
    for (const auto& q : m.Kanaele)
      if (s < q->Marken.size() && q->Marken[s] != 0) {
        markiert = true;
        break;
      }
    if (markiert) {
      ++b.Markiert;
      continue;
    }
    const float v = std::fabs(k->Werte[s]);
    if (std::isnan(v)) continue;  // no magnitude to assess
    betraege.push_back(v);
    summe += v;
  }
  b.N = static_cast<int64_t>(betraege.size());
  if (b.N == 0) return b;

  double min = betraege[0], max = betraege[0];
  for (const float v : betraege) {
    min = std::min(min, double(v));
    max = std::max(max, double(v));
    if (b.MitSchwellen) ++b.Anzahl[size_t(Band(v, b.Schwellen))];
  }
  b.Min = min;
  b.Max = max;
  b.Mittel = summe / double(b.N);
  const auto rang = static_cast<size_t>((95 * b.N + 99) / 100);  // ⌈0.95·N⌉, exactly
  const size_t index = std::max<size_t>(rang, 1) - 1;
  std::nth_element(betraege.begin(), betraege.begin() + long(index), betraege.end());
  b.P95 = betraege[index];
  if (!b.MitSchwellen) return b;

  for (size_t j = 0; j < 4; ++j) {
    b.Anteil[j] = 100.0 * double(b.Anzahl[j]) / double(b.N);
    b.Dauer[j] = double(b.Anzahl[j]) * b.Intervall;
    if (b.Anzahl[j] > 0) b.HoechstesBand = int(j);
  }
  // The lowest band whose cumulative count reaches 95 %: the band of the 95 % value.
  b.Note = Band(b.P95, b.Schwellen);
  return b;
}
