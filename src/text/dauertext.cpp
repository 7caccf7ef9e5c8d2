/*
 * Turns time spans into text in two styles. DauerText picks a pair of units from the span's size
 * and builds one or two parts with unit names from the text table. DauerSI splits the span into
 * days, hours, minutes and tenths of seconds with fixed symbols.
 */
#include "dauertext.h"

#include <cmath>

#include "zahlformat.h"

namespace {

// Unit -1 and 0 are both seconds: -1 writes one decimal, 0 a whole number.
constexpr int ErsteEinheit = -1;
// These tables are indexed by unit minus ErsteEinheit. Units -1 to 3 are seconds with a decimal,
// whole seconds, minutes, hours and days.
constexpr double Groesse[] = {1, 1, 60, 3600, 86400};
constexpr TWord Mehrzahl[] = {wSekunden, wSekunden, wMinuten, wStunden, wTage};
constexpr TWord Einzahl[] = {wSekunde, wSekunde, wMinute, wStunde, wTag};

double GroesseVon(int einheit)
{
  return Groesse[einheit - ErsteEinheit];
}

std::string Teil(double v, int einheit, TLanguage sprache, char decsep)
{
  const int i = einheit - ErsteEinheit;
  // A part under 0.01 is left out. A part within 0.01 of 1 is the singular word alone, without a
  // number.
  if (std::fabs(v) < 0.01) return std::string();
  if (std::fabs(v - 1) < 0.01) return Sprachtext(Einzahl[i], sprache);
  const std::string name = Sprachtext(Mehrzahl[i], sprache);
  if (einheit >= 0) return std::to_string(NaechsteGanzzahl64(v)) + " " + name;
  return FormatFloat("0.0", v, decsep) + " " + name;
}

std::string Trimmen(const std::string& s)
{
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  // An empty part leaves a space at one end, and this cuts it.
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string ZweiTeile(double s, int gross, int klein, TLanguage sprache, char decsep)
{
  double n = std::trunc(s / GroesseVon(gross));
  double rest = s - n * GroesseVon(gross);
  // A minor part that would show as a whole major unit ("23 Hours 60 Minutes") carries into it.
  const double v = rest / GroesseVon(klein);
  const double gezeigt = klein >= 0 ? RundeGerade(v) : std::round(v * 10) / 10;
  // Example: 86376 s picks hours and minutes. The 23 hours leave 3576 s, and 59.6 minutes would
  // show as 60, which reaches 60 per hour. So the text is 24 hours alone.
  if (gezeigt >= GroesseVon(gross) / GroesseVon(klein)) {
    n += 1;
    rest = 0;
  }
  return Trimmen(Teil(n, gross, sprache, decsep) + " " +
                 Teil(rest / GroesseVon(klein), klein, sprache, decsep));
}

}  // namespace

std::string DauerSI(double tage, char decsep)
{
  if (!std::isfinite(tage) || std::fabs(tage) > 1e6) return std::string();
  const int64_t ms = NaechsteGanzzahl64(tage * 86400000.0);
  int64_t rest = (ms < 0 ? -ms : ms) / 100;  // whole tenths
  const int64_t zehntel = rest % 10;
  rest /= 10;
  const int64_t teile[] = {rest / 86400, rest / 3600 % 24, rest / 60 % 60};
  const char* const zeichen[] = {" d ", " h ", " min "};
  // The sign is written only when the span reaches a tenth below zero, so -0.04 s shows as "0.0
  // s".
  std::string s = ms <= -100 ? "-" : "";
  bool begonnen = false;
  for (size_t i = 0; i < 3; ++i) {
    // Parts start at the first nonzero unit, and every smaller one follows even when zero, so
    // 65.04 s gives "1 min 5.0 s".
    begonnen = begonnen || teile[i] > 0;
    if (begonnen) s += std::to_string(teile[i]) + zeichen[i];
  }
  return s + std::to_string(rest % 60) + decsep + std::to_string(zehntel) + " s";
}

std::string DauerText(double tage, TLanguage sprache, char decsep)
{
  const double s = tage * 86400;
  if (!std::isfinite(s)) return std::string();
  // Each threshold is exclusive, so exactly 3600 s goes to minutes and seconds. Negative spans
  // always fall through to seconds alone.
  if (s > 86400) return ZweiTeile(s, 3, 2, sprache, decsep);
  if (s > 3600) return ZweiTeile(s, 2, 1, sprache, decsep);
  if (s > 300) return ZweiTeile(s, 1, 0, sprache, decsep);
  if (s > 60) return ZweiTeile(s, 1, -1, sprache, decsep);
  return Trimmen(Teil(s, -1, sprache, decsep));
}
