/*
 * Maps each export range choice to its caption and to the rows of a measurement it covers.
 */
#include "bereich.h"

const std::vector<TBereichArt>& BereichsArten()
{
  static const std::vector<TBereichArt> arten = {br_sichtbar, br_ganzesLog, br_auswahl};
  return arten;
}

TWord BereichsText(TBereichArt art)
{
  switch (art) {
    case br_sichtbar: return wSichtbarerBereich;
    case br_ganzesLog: return wGanzesLog;
    case br_auswahl: return wAuswahl;
  }
  // Reached only for a value outside the enum.
  return wSichtbarerBereich;
}

TBereich ExportBereich(const TMessung& m, TBereichArt art)
{
  const auto zeilen = static_cast<int64_t>(m.Zeiten.size());
  switch (art) {
    case br_sichtbar:
      // The view is used only when it lies wholly inside the rows. For example, ViewFrom 0 and
      // ViewTo 9 on 10 rows give 0..9; ViewTo 10 gives an empty range.
      if (m.ViewFrom >= 0 && m.ViewFrom <= m.ViewTo && m.ViewTo < zeilen)
        return {m.ViewFrom, m.ViewTo};
      return {};
    case br_ganzesLog:
      // With no rows this gives 0..-1, which is empty.
      return {0, static_cast<int32_t>(zeilen - 1)};
    case br_auswahl:
      if (m.HatAuswahl()) return {m.AuswahlVon, m.AuswahlBis};
      return {};
  }
  return {};
}

std::vector<int32_t> AngezeigteKanaele(const TMessung& m)
{
  std::vector<int32_t> k;
  for (int32_t i = 0; i < m.KanalAnzahl() && i < MaxKanaele; ++i)
    if (m.Angezeigt[static_cast<size_t>(i)]) k.push_back(i);
  return k;
}
