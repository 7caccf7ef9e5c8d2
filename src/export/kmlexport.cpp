/*
 * Fills a TPosDaten document from a measurement: one line layer per exported channel and one point
 * per live comment, with stored comment texts flattened to a single display line. Positions come
 * from the track already loaded into `p`. It also derives the default clock offset between meter
 * and GPS and the output file name.
 */
#include "kmlexport.h"

#include <cmath>

#include "delimited.h"
#include "kommentar.h"
#include "zahlformat.h"

namespace {

std::string Getrimmt(const std::string& s)
{
  // Every byte up to ' ' counts as blank, control characters included.
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

std::string Verbunden(const std::vector<std::string>& teile)
{
  std::string s;
  for (size_t i = 0; i < teile.size(); ++i) {
    if (i) s += ' ';
    s += teile[i];
  }
  return Getrimmt(s);
}

// CR, LF and CRLF each end a line. A final break gives no extra empty line, but empty text still
// yields one empty line.
std::vector<std::string> Zeilen(const std::string& text)
{
  std::vector<std::string> z(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      z.emplace_back();
    } else {
      z.back() += text[i];
    }
  }
  if (z.back().empty() && z.size() > 1) z.pop_back();
  return z;
}

}  // namespace

double StandardZeitverschiebung(const std::vector<TDateTime>& audioStarts, const TPosDaten& p,
                                TDateTime logStart)
{
  if (!audioStarts.empty() && !p.Wegpunkte.empty())
    return (audioStarts[0] - p.Wegpunkte[0].Zeitpunkt) * 86400;
  if (p.Track.empty()) return 0;
  double d = logStart - p.Track[0].Zeitpunkt;
  // Offsets under an hour become 0; otherwise d moves to the rounded hour when within half an
  // hour. 2 h 10 min rounds to 2 h, which is 7200 s; an exact half hour stays as it is.
  if (std::fabs(d) < 1.0 / 24) d = 0;
  const double h = RundeGerade(d * 24);
  if (std::fabs(d - h / 24) < 1.0 / 48) d = h / 24;
  return d * 86400;
}

std::string KommentarAnzeigetext(const std::string& gespeichert)
{
  if (gespeichert.empty()) return {};
  // 'C' marks comma text after that letter. 'c' texts go whole to KommentarText and their lines
  // are joined. Anything else is shown as stored.
  if (gespeichert[0] == 'C') return Verbunden(SplitCommaText(gespeichert.substr(1)));
  if (gespeichert[0] == 'c') return Verbunden(Zeilen(KommentarText(gespeichert)));
  return gespeichert;
}

void ErzeugeKML(TPosDaten& p, const TMessung& m, const TKMLOptionen& o)
{
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    // Channels at index MaxKanaele or above have no Angezeigt entry, so they are exported only
    // with AlleKanaele.
    const bool angezeigt = i < MaxKanaele && m.Angezeigt[static_cast<size_t>(i)];
    if (!angezeigt && !o.AlleKanaele) continue;
    const TKanal& k = *m.Kanal(i);
    p.AddKanal(k, k.Farbe, o.Skalierung, o.Wertauswahl, o.Zeitschritt, o.Zeitverschiebung,
               m.Zeiten);
  }
  for (const TDispKommentar& k : m.Kommentare) {
    // Removed comments (empty text) and positions outside Zeiten give no point.
    if (k.Text.empty() || k.Position < 0 || static_cast<size_t>(k.Position) >= m.Zeiten.size())
      continue;
    p.AddKommentarPunkt(KommentarAnzeigetext(k.Text), o.Zeitverschiebung,
                        m.Zeiten[static_cast<size_t>(k.Position)]);
  }
}

std::string KMLDateiname(const std::string& gpxDatei)
{
  // "track.gpx" becomes "track.kml"; names shorter than three characters give just "kml".
  return gpxDatei.substr(0, gpxDatei.size() >= 3 ? gpxDatei.size() - 3 : 0) + "kml";
}

std::string OhneVerzeichnis(const std::string& pfad)
{
  // Only '/' separates directories here.
  const size_t p = pfad.find_last_of('/');
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}
