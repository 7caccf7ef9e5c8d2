/*
 * Compares two readings field by field in a fixed order and stops at the first mismatch, returning
 * a short label that names it and, where relevant, the channel, row, comment or recording index.
 * Doubles and float arrays are compared by their bytes, so a NaN equals an identical NaN and 0.0
 * differs from -0.0, where == would say the opposite. Sizes are always checked before the indexed
 * loops that read both sides.
 */
#pragma once
// Whether two readings of a log agree in everything a reader gives: rows, values, markers,
// times, channels, comments, recordings, records, statistics and every message. Plain C++, for
// the tests and the fuzz target.

#include <cstring>
#include <string>

#include "logleser.h"

namespace logvergleich {

inline bool Bitgleich(double a, double b)
{
  // For example, +0.0 and -0.0 differ in the sign bit, so this returns false although a == b
  // holds.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// "" when `a` (with `ea`) and `b` (with `eb`) agree; else the first difference found.
inline std::string Unterschied(const TMessung& a, const TLadeErgebnis& ea, const TMessung& b,
                               const TLadeErgebnis& eb)
{
  if (ea.Art != eb.Art) return "kind of result";
  // On differing messages, both lists are returned in full, each after a "--" line, so a failure
  // shows the two side by side.
  if (ea.Meldungen != eb.Meldungen) {
    std::string s = "messages:";
    for (const auto* e : {&ea, &eb}) {
      s += "\n--";
      for (const auto& t : e->Meldungen) s += "\n" + t;
    }
    return s;
  }
  // The row count is compared before the per-row loop, which reads b.Zeiten with a's indices.
  if (a.Zeiten.size() != b.Zeiten.size())
    return "rows " + std::to_string(a.Zeiten.size()) + " / " + std::to_string(b.Zeiten.size());
  for (size_t i = 0; i < a.Zeiten.size(); ++i)
    if (!Bitgleich(a.Zeiten[i], b.Zeiten[i])) return "time of row " + std::to_string(i);
  if (a.KanalAnzahl() != b.KanalAnzahl()) return "channel count";
  for (int32_t i = 0; i < a.KanalAnzahl(); ++i) {
    const TKanal &k = *a.Kanal(i), &l = *b.Kanal(i);
    const std::string n = "channel " + std::to_string(i) + ": ";
    if (k.Name != l.Name || k.Einheit != l.Einheit || k.EinheitCode != l.EinheitCode ||
        k.Farbe != l.Farbe)
      return n + "name, unit or colour";
    // The size check comes first, so memcmp reads the same number of floats from both vectors.
    if (k.Werte.size() != l.Werte.size() ||
        std::memcmp(k.Werte.data(), l.Werte.data(), k.Werte.size() * sizeof(float)) != 0)
      return n + "values";
    if (k.Marken != l.Marken) return n + "markers";
    // Schwelle is compared by its bits in addition to whatever TStatParams's == checks.
    if (!(k.StatParams == l.StatParams) || !Bitgleich(k.StatParams.Schwelle, l.StatParams.Schwelle))
      return n + "edge criterion or range";
    const TKanalstats &s = k.Stats, &t = l.Stats;
    // StatsGueltig is part of the check, and every statistic is compared by its bits, the
    // histogram and the edge lists with ==.
    if (k.StatsGueltig != l.StatsGueltig || !Bitgleich(s.Min, t.Min) || !Bitgleich(s.Max, t.Max) ||
        !Bitgleich(s.Mittel, t.Mittel) || !Bitgleich(s.StdAbw, t.StdAbw) ||
        !Bitgleich(s.P95, t.P95) || !Bitgleich(s.FlankenRate, t.FlankenRate) ||
        !Bitgleich(s.SpitzenMittel, t.SpitzenMittel) || s.Histo != t.Histo ||
        s.Flanken != t.Flanken)
      return n + "statistics";
  }
  if (a.Angezeigt != b.Angezeigt || a.AktKanal != b.AktKanal) return "shown channels";
  if (a.Spitzenmodus != b.Spitzenmodus || a.Titel != b.Titel || a.Dateiname != b.Dateiname ||
      a.Geaendert != b.Geaendert)
    return "mode, title, file name or changed flag";
  if (a.ViewFrom != b.ViewFrom || a.ViewTo != b.ViewTo) return "visible range";
  if (a.Kommentare.size() != b.Kommentare.size()) return "comment count";
  for (size_t i = 0; i < a.Kommentare.size(); ++i) {
    const TDispKommentar &c = a.Kommentare[i], &d = b.Kommentare[i];
    if (c.Text != d.Text || c.Position != d.Position || !(c.Box == d.Box))
      return "comment " + std::to_string(i);
  }
  if (a.Audiodateien.size() != b.Audiodateien.size()) return "recording count";
  for (size_t i = 0; i < a.Audiodateien.size(); ++i) {
    // Each recording pointer and its Chunk are dereferenced, so both readings must hold non-null
    // entries here.
    const TWaveFile &w = *a.Audiodateien[i], &x = *b.Audiodateien[i];
    if (w.Dateiname != x.Dateiname || w.Startindex != x.Startindex ||
        !Bitgleich(w.Startzeit, x.Startzeit) || !Bitgleich(w.Endzeit, x.Endzeit) ||
        w.Chunk->Samples != x.Chunk->Samples)
      return "recording " + std::to_string(i);
  }
  // An empty string is the only result that means both readings agree.
  return {};
}

}  // namespace logvergleich
