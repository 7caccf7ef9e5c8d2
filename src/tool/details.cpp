/*
 * Merges a --details file into report details. Consultant fields are copied as they are, client
 * fields only where the file fills them, and the logo is then checked.
 */
#include "details.h"

#include <QString>
#include <cstdio>
#include <string>

#include "logo.h"

namespace zyvtool {

bool LiesDetails(const TOptionen& o, TBerichtAngaben& angaben)
{
  if (!o.Hat("details")) return true;
  const std::string pfad = o.Wert("details");
  const TAngabenLesen erg = LiesBerichtAngaben(pfad);
  for (const std::string& m : erg.Meldungen)
    std::fprintf(stderr, "%s%s\n", erg.Gelesen ? (pfad + ": ").c_str() : "", m.c_str());
  if (!erg.Gelesen) return false;
  const TBerichtAngaben& d = erg.Angaben;
  for (auto feld : {&TBerichtAngaben::Name, &TBerichtAngaben::Firma, &TBerichtAngaben::Adresse,
                    &TBerichtAngaben::Telefon, &TBerichtAngaben::EMail, &TBerichtAngaben::Logo})
    angaben.*feld = d.*feld;
  // An empty client field in the file keeps the value already in angaben.
  for (auto feld : {&TBerichtAngaben::Kunde, &TBerichtAngaben::Ort, &TBerichtAngaben::Datum,
                    &TBerichtAngaben::Zweck, &TBerichtAngaben::Befund})
    if (!(d.*feld).empty()) angaben.*feld = d.*feld;
  QString meldung;
  LadeLogo(QString::fromStdString(angaben.Logo), meldung);
  // A logo LadeLogo complains about is reported and dropped instead of failing the whole read.
  if (!meldung.isEmpty()) {
    std::fprintf(stderr, "%s\n", meldung.toUtf8().constData());
    angaben.Logo.clear();
  }
  return true;
}

}  // namespace zyvtool
