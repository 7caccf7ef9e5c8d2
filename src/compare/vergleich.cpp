/*
 * Compares a reference log with the open log. The second Vergleiche runs the steps in a fixed
 * order: the shift from the alignment, the channel pairs, the overlap of both time spans under
 * that shift, and then an assessment of each pair over each side's overlap rows through
 * BewerteKanaele. Each step reads the results of the steps before it, so the shift must exist
 * before the overlap is computed. VergleichsTabelle turns the result into TSV lines, one per pair
 * and measure, using Messwert and Aenderung. LiesAusrichtung and AusrichtungText convert the
 * alignment to and from its text form.
 */
#include "vergleich.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "datumzeit.h"
#include "utf8text.h"
#include "zahlformat.h"

std::optional<TAusrichtung> LiesAusrichtung(std::string_view text)
{
  // "day" and "start" are checked before the length test. Any other text must be a number.
  if (text == "day") return TAusrichtung{TAusrichtungsArt::Tag, 0};
  if (text == "start") return TAusrichtung{TAusrichtungsArt::Start, 0};
  if (text.empty() || text.size() > 40) return std::nullopt;
  // A plain decimal number: no exponent, no "inf" or "nan", no blanks.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A sign is allowed only as the first character. Several dots pass this loop but are caught
    // below, because strtod stops before the end: "1.2.3" stops at its second dot.
    const bool erlaubt = (c >= '0' && c <= '9') || c == '.' || ((c == '-' || c == '+') && i == 0);
    if (!erlaubt) return std::nullopt;
  }
  const std::string s(text);
  char* ende = nullptr;
  // errno is cleared so that only a range error from this strtod call is seen.
  errno = 0;
  const double sekunden = std::strtod(s.c_str(), &ende);
  // The whole text must be consumed. The limit of 1e9 seconds keeps seconds × 1000 far inside
  // int64 in VerschiebungMSek.
  if (ende != s.c_str() + s.size() || errno != 0 || !std::isfinite(sekunden) ||
      std::fabs(sekunden) > 1e9)
    return std::nullopt;
  return TAusrichtung{TAusrichtungsArt::Sekunden, sekunden};
}

std::string AusrichtungText(const TAusrichtung& a)
{
  switch (a.Art) {
    case TAusrichtungsArt::Tag:
      return "day";
    case TAusrichtungsArt::Start:
      return "start";
    case TAusrichtungsArt::Sekunden:
      break;
  }
  char text[64];
  // %.17g keeps every bit of the double and drops trailing zeros: 90.5 gives "90.5" and -3600
  // gives "-3600".
  std::snprintf(text, sizeof text, "%.17g", a.Sekunden);
  return text;
}

int64_t MSek(TDateTime t)
{
  // Rounding to the nearest value, rather than truncating, keeps a time stored just below a whole
  // millisecond on that millisecond.
  return static_cast<int64_t>(std::llround(t * MSekProTag));
}

int64_t VerschiebungMSek(const TMessung& vorher, const TMessung& nachher, const TAusrichtung& a)
{
  if (a.Art == TAusrichtungsArt::Sekunden)
    return static_cast<int64_t>(std::llround(a.Sekunden * 1000));
  if (vorher.Zeiten.empty() || nachher.Zeiten.empty()) return 0;
  const int64_t abstand = MSek(nachher.Zeiten.front()) - MSek(vorher.Zeiten.front());
  if (a.Art == TAusrichtungsArt::Start) return abstand;
  const auto tag = static_cast<int64_t>(MSekProTag);
  // The distance between the first samples is rounded to whole days. A distance of 6.9 days
  // becomes 7 days, so the result can differ from the "start" shift by up to half a day.
  return static_cast<int64_t>(std::llround(double(abstand) / double(tag))) * tag;
}

namespace {

// Unknown units ("_") are told apart by their text: V and mV of two probes are not one unit.
bool GleicheEinheit(const TKanal& a, const TKanal& b)
{
  // Equal codes are enough, except for "_", where the unit texts must also match.
  return a.EinheitCode == b.EinheitCode &&
         (a.EinheitCode != '_' || a.GetEinheit() == b.GetEinheit());
}

}  // namespace

TZuordnung OrdneKanaeleZu(const TMessung& vorher, const TMessung& nachher)
{
  TZuordnung z;
  const int32_t nv = vorher.KanalAnzahl(), nn = nachher.KanalAnzahl();
  // partner[j] holds the reference channel of log channel j. vergeben keeps each reference channel
  // from being given out twice.
  std::vector<int32_t> partner(size_t(nn), -1);
  std::vector<bool> vergeben(size_t(nv), false);
  // First by name and unit.
  for (int32_t j = 0; j < nn; ++j) {
    const TKanal& k = *nachher.Kanal(j);
    for (int32_t i = 0; i < nv; ++i) {
      const TKanal& v = *vorher.Kanal(i);
      // The first unused reference channel with the same name and unit wins. With duplicate names,
      // the earlier column is taken.
      if (!vergeben[size_t(i)] && v.Name == k.Name && GleicheEinheit(v, k)) {
        partner[size_t(j)] = i;
        vergeben[size_t(i)] = true;
        break;
      }
    }
  }
  // Then the rest in column order among the channels of the same unit.
  for (int32_t j = 0; j < nn; ++j) {
    if (partner[size_t(j)] >= 0) continue;
    const TKanal& k = *nachher.Kanal(j);
    // Example: log channels A and B are unmatched by name, both in mm/s, and the reference has
    // unused X and Y in mm/s. This gives the pairs A–X and B–Y.
    for (int32_t i = 0; i < nv; ++i)
      if (!vergeben[size_t(i)] && GleicheEinheit(*vorher.Kanal(i), k)) {
        partner[size_t(j)] = i;
        vergeben[size_t(i)] = true;
        break;
      }
  }
  // Pairs are added in log-channel order, so bv[i] and bn[i] in Vergleiche line up with Paare[i].
  for (int32_t j = 0; j < nn; ++j) {
    if (partner[size_t(j)] >= 0)
      z.Paare.push_back({partner[size_t(j)], j});
    else
      z.NurNachher.push_back(j);
  }
  for (int32_t i = 0; i < nv; ++i)
    if (!vergeben[size_t(i)]) z.NurVorher.push_back(i);
  return z;
}

namespace {

// The first and last of the rows von..bis whose time (plus `verschiebung`) lies in a..b; the
// rows need not be in order.
std::pair<int32_t, int32_t> ZeilenIn(const TMessung& m, int32_t von, int32_t bis, int64_t a,
                                     int64_t b, int64_t verschiebung)
{
  int32_t erste = -1, letzte = -1;
  for (int32_t i = von; i <= bis; ++i) {
    const int64_t t = MSek(m.Zeiten[size_t(i)]) + verschiebung;
    if (t < a || t > b) continue;
    if (erste < 0) erste = i;
    letzte = i;
  }
  return {erste, letzte};
}

}  // namespace

TUeberlappung Ueberlappung(const TMessung& vorher, const TMessung& nachher, int64_t verschiebung,
                           int32_t nachherVon, int32_t nachherBis)
{
  TUeberlappung u;
  const auto nn = static_cast<int32_t>(nachher.Zeiten.size());
  // The requested rows are clamped to the log's rows. An empty log gives bis = -1, which is below
  // von and so yields an empty overlap.
  nachherVon = std::max(nachherVon, 0);
  nachherBis = std::min(nachherBis, nn - 1);
  if (vorher.Zeiten.empty() || nachherVon > nachherBis) return u;
  // Each side's span: its earliest and latest time (a log may step back a little).
  const auto spanne = [](const TMessung& m, int32_t von, int32_t bis, int64_t plus) {
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    for (int32_t i = von; i <= bis; ++i) {
      const int64_t t = MSek(m.Zeiten[size_t(i)]) + plus;
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
    return std::make_pair(lo, hi);
  };
  const auto [nLo, nHi] = spanne(nachher, nachherVon, nachherBis, 0);
  // Only the reference's times are shifted, so the overlap is measured in the log's time.
  const auto [vLo, vHi] = spanne(vorher, 0, int32_t(vorher.Zeiten.size()) - 1, verschiebung);
  // The overlap is the intersection of the two spans: log 10..20 s and shifted reference 15..30 s
  // give 15..20 s.
  u.VonMSek = std::max(nLo, vLo);
  u.BisMSek = std::min(nHi, vHi);
  // Disjoint spans leave the default, where Leer is true.
  if (u.VonMSek > u.BisMSek) return u;
  std::tie(u.NachherVon, u.NachherBis) =
      ZeilenIn(nachher, nachherVon, nachherBis, u.VonMSek, u.BisMSek, 0);
  std::tie(u.VorherVon, u.VorherBis) =
      ZeilenIn(vorher, 0, int32_t(vorher.Zeiten.size()) - 1, u.VonMSek, u.BisMSek, verschiebung);
  // The spans can meet while one side has no sample inside the overlap. For example, log rows at 0
  // s and 100 s against reference rows from 40 s to 60 s leave no log row in 40..60 s. The whole
  // result is then reset.
  u.Leer = u.NachherVon < 0 || u.VorherVon < 0;
  if (u.Leer) u = TUeberlappung{};
  return u;
}

const char* MassName(TVergleichsmass m)
{
  switch (m) {
    case vm_max:
      return "max";
    case vm_mean:
      return "mean";
    case vm_p95:
      return "p95";
    case vm_above_t1:
      return "above_t1";
    case vm_above_t2:
      return "above_t2";
  }
  return "";
}

std::optional<double> Messwert(const TBewertung& b, TVergleichsmass m)
{
  // With no samples, no measure is given.
  if (b.N == 0) return std::nullopt;
  switch (m) {
    case vm_max:
      return b.Max;
    case vm_mean:
      return b.Mittel;
    case vm_p95:
      return b.P95;
    case vm_above_t1:
    case vm_above_t2:
      break;
  }
  if (!b.MitSchwellen) return std::nullopt;
  // From counts, so that 100 % stays exactly 100.
  const int64_t ab =
      m == vm_above_t1 ? b.Anzahl[1] + b.Anzahl[2] + b.Anzahl[3] : b.Anzahl[2] + b.Anzahl[3];
  return 100.0 * double(ab) / double(b.N);
}

std::optional<double> Aenderung(std::optional<double> vorher, std::optional<double> nachher,
                                TVergleichsmass m)
{
  if (!vorher || !nachher) return std::nullopt;
  // The shares are already percentages: 20 before and 5 after give -15 points.
  if (m == vm_above_t1 || m == vm_above_t2) return *nachher - *vorher;
  if (*vorher == 0) return std::nullopt;
  // Dividing by |before| keeps the sign of the change: before -4 and after -2 give (-2 + 4) / 4 ×
  // 100 = +50.
  return (*nachher - *vorher) / std::fabs(*vorher) * 100.0;
}

std::vector<TVergleichsZeile> Vergleiche(const TMessung& vorher, const TMessung& nachher,
                                         const TZuordnung& z, const TUeberlappung& u,
                                         const std::optional<TStunden>& stunden)
{
  // kv and kn follow z.Paare, so each returned assessment vector lines up with the pairs.
  std::vector<int32_t> kv, kn;
  for (const TKanalPaar& p : z.Paare) {
    kv.push_back(p.Vorher);
    kn.push_back(p.Nachher);
  }
  // Without an overlap both sides assess no row: the table then says so instead of comparing
  // two different times.
  const std::vector<TBewertung> bv =
      BewerteKanaele(vorher, kv, u.Leer ? 0 : u.VorherVon, u.Leer ? -1 : u.VorherBis, stunden);
  const std::vector<TBewertung> bn =
      BewerteKanaele(nachher, kn, u.Leer ? 0 : u.NachherVon, u.Leer ? -1 : u.NachherBis, stunden);
  std::vector<TVergleichsZeile> zeilen;
  for (size_t i = 0; i < z.Paare.size(); ++i) zeilen.push_back({z.Paare[i], bv[i], bn[i]});
  return zeilen;
}

TVergleich Vergleiche(const TMessung& vorher, const TMessung& nachher, const TAusrichtung& a,
                      int32_t nachherVon, int32_t nachherBis,
                      const std::optional<TStunden>& stunden)
{
  TVergleich v;
  v.Ausrichtung = a;
  // The shift is computed first because Ueberlappung reads it.
  v.Verschiebung = VerschiebungMSek(vorher, nachher, a);
  v.Zuordnung = OrdneKanaeleZu(vorher, nachher);
  v.Gemeinsam = Ueberlappung(vorher, nachher, v.Verschiebung, nachherVon, nachherBis);
  v.Zeilen = Vergleiche(vorher, nachher, v.Zuordnung, v.Gemeinsam, stunden);
  return v;
}

namespace {

// A name in one TSV field: tabs and line breaks would split the table.
std::string Feld(std::string s)
{
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return GueltigesUTF8(s);
}

std::string Zahl(const std::optional<double>& x)
{
  // A missing value becomes an empty field, so every line keeps its six columns.
  return x ? FloatToStr17(*x) : std::string();
}

}  // namespace

std::string VergleichsTabelle(const TMessung& nachher, const TVergleich& v)
{
  std::string t = "Kanal\tEinheit\tMass\tVorher\tNachher\tAenderung\n";
  for (const TVergleichsZeile& z : v.Zeilen) {
    // Name and unit are taken from the log side of the pair.
    const TKanal& k = *nachher.Kanal(z.Paar.Nachher);
    const std::string kopf = Feld(k.GetName()) + '\t' + Feld(k.GetEinheit()) + '\t';
    for (TVergleichsmass m : Vergleichsmasse) {
      const std::optional<double> a = Messwert(z.Vorher, m), b = Messwert(z.Nachher, m);
      t += kopf + MassName(m) + '\t' + Zahl(a) + '\t' + Zahl(b) + '\t' + Zahl(Aenderung(a, b, m)) +
           '\n';
    }
  }
  return t;
}
