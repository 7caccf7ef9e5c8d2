// GPX reader: any bytes give a track or a message, never a crash; positions along whatever was
// read stay finite where the track is, and the KML built from it stays well-formed.
#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gpszahlen.h"
#include "kmlexport.h"
#include "zahlformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TPosDaten p("fuzz");
  const TGPXErgebnis e = p.LadeGPXDaten(bytes);
  if (!e.Gelesen && e.Meldung.empty()) std::abort();

  // The helpers on the raw text: a time or a clear error, a number or 0.
  const std::string_view text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 200));
  try {
    XMLDateToDateTime(text);
  } catch (const EConvertError& f) {
    if (std::string_view(f.what()).rfind("XMLDateToDateTime: ", 0) != 0) std::abort();
  }
  const double x = LeseZahl(text);
  if (!std::isfinite(x)) std::abort();
  if (ZahlText(x).find_first_not_of("-0123456789.") != std::string::npos) std::abort();

  if (p.Track.empty()) return 0;
  bool geordnet = true;
  for (size_t i = 1; i < p.Track.size(); ++i)
    geordnet = geordnet && p.Track[i].Zeitpunkt > p.Track[i - 1].Zeitpunkt;
  const TDateTime t0 = p.Track.front().Zeitpunkt, t1 = p.Track.back().Zeitpunkt;
  for (const double t : {t0, t1, (t0 + t1) / 2, t0 - 1, t1 + 1, std::nan("")}) {
    double lat = 0, lon = 0;
    p.PositionBei(t, lat, lon);
    // With rising times and coordinates of a sane size a position stays finite.
    if (geordnet && std::isfinite(t) && std::fabs(p.LatMax) < 1e6 && std::fabs(p.LatMin) < 1e6 &&
        !std::isfinite(lat))
      std::abort();
  }

  // A short channel and a comment along the track, written out and read back.
  TMessung m(1);
  for (int i = 0; i < 20; ++i) m.Zeiten.push_back(t0 + i * (t1 - t0) / 19);
  auto k = std::make_unique<TKanal>("K<&>", 'B');
  k->SetAnzahl(20);
  for (int i = 0; i < 20; ++i) k->Werte[size_t(i)] = static_cast<float>(i);
  m.KanalAnhaengen(std::move(k));
  m.AddKommentar("C\"a&b\",<c>", 3);
  TKMLOptionen o;
  o.AlleKanaele = true;
  ErzeugeKML(p, m, o);
  QDomDocument wieder;
  if (!wieder.setContent(p.Dokument.toByteArray(2))) std::abort();
  return 0;
}
