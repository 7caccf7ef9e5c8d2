/*
 * Converts between time stamps and their fixed text form, and maps two times or the selection onto
 * the visible sample range ViewFrom..ViewTo. ZeitbereichSetzen and AuswahlZeigen both pass their
 * two sample indices through SichtAufweiten, which orders, widens and clamps them, and
 * NaechsterIndex turns a time into an index by scanning all samples.
 */
#include "zeitbereich.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sprache.h"
#include "zahlformat.h"

std::string ZeitText(TDateTime t)
{
  return FormatDateTime("yyyy-mm-dd hh:nn:ss", t);
}

TDateTime TextZeit(const std::string& s)
{
  const auto feld = [&](size_t von, size_t laenge, int& wert) {
    int32_t v = 0;
    if (von >= s.size() || !TryStrToInt(s.substr(von, laenge), v)) return false;
    wert = v;
    return true;
  };
  TDatumZeit d;
  TDateTime t = 0;
  // Evaluation stops at the first field that fails, and the error message quotes the whole text.
  if (!(feld(0, 4, d.Jahr) && feld(5, 2, d.Monat) && feld(8, 2, d.Tag) && feld(11, 2, d.Stunde) &&
        feld(14, 2, d.Minute) && feld(17, 2, d.Sekunde) && TryEncodeDateTime(d, t)))
    throw EConvertError(SprachtextMit(wKeinDatumZeit, {s}));
  return t;
}

int32_t NaechsterIndex(const std::vector<TDateTime>& zeiten, TDateTime t, int32_t start)
{
  int32_t best = start;
  double abstand = 2147483647.0;
  // The scan does not assume the times are sorted.
  for (size_t i = 0; i < zeiten.size(); ++i) {
    const double d = std::fabs(zeiten[i] - t);
    if (d < abstand) {
      abstand = d;
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

std::pair<int32_t, int32_t> SichtAufweiten(int32_t von, int32_t bis, int32_t letzter)
{
  // int64 so that l + 50 cannot overflow near the int32 maximum.
  int64_t f = std::min(von, bis), l = std::max(von, bis);
  // The widening centres on l, not the midpoint: 200 and 230 give 180..280, and with letzter 250
  // the end is clamped to 250.
  if (l - f < 100) {
    f = l - 50;
    l = l + 50;
  }
  // A time that is no number keeps the old ends, which need not lie inside the samples.
  f = std::clamp<int64_t>(f, 0, letzter);
  l = std::clamp<int64_t>(l, f, letzter);
  return {static_cast<int32_t>(f), static_cast<int32_t>(l)};
}

bool ZeitbereichSetzen(TMessung& m, TDateTime von, TDateTime bis)
{
  // Without this return Zeiten.size() - 1 would wrap around.
  if (m.Zeiten.empty()) return false;
  const int32_t letzter = static_cast<int32_t>(m.Zeiten.size() - 1);
  const auto [f, l] = SichtAufweiten(NaechsterIndex(m.Zeiten, von, m.ViewFrom),
                                     NaechsterIndex(m.Zeiten, bis, m.ViewTo), letzter);
  m.ViewFrom = f;
  m.ViewTo = l;
  return true;
}

bool AuswahlZeigen(TMessung& m)
{
  if (!m.HatAuswahl()) return false;
  const auto [f, l] =
      SichtAufweiten(m.AuswahlVon, m.AuswahlBis, static_cast<int32_t>(m.Zeiten.size() - 1));
  m.ViewFrom = f;
  m.ViewTo = l;
  return true;
}
