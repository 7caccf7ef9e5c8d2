/*
 * Reads a report details file into TBerichtAngaben. Teile maps each section name to its keys, and
 * each key to a member pointer of TBerichtAngaben. Angaben finds the section and key by
 * IniNameGleich and assigns the value through the pointer. Unknown sections and keys, and keys
 * that come again, are reported through the INI reader's messages. A relative logo path is then
 * anchored at the details file's folder.
 */
#include "berichtangaben.h"

#include <algorithm>
#include <filesystem>

#include "ini.h"
#include "sprache.h"

namespace {

struct TFeld {
  const char* Schluessel;
  // Member pointer: erg.Angaben.*Wert selects the field this key fills.
  std::string TBerichtAngaben::*Wert;
};

struct TTeil {
  const char* Name;
  std::vector<TFeld> Felder;
};

const std::vector<TTeil>& Teile()
{
  static const std::vector<TTeil> teile{
      {"consultant",
       {{"name", &TBerichtAngaben::Name},
        {"company", &TBerichtAngaben::Firma},
        {"address", &TBerichtAngaben::Adresse},
        {"phone", &TBerichtAngaben::Telefon},
        {"email", &TBerichtAngaben::EMail},
        {"logo", &TBerichtAngaben::Logo}}},
      {"report",
       {{"client", &TBerichtAngaben::Kunde},
        {"site", &TBerichtAngaben::Ort},
        {"date", &TBerichtAngaben::Datum},
        {"purpose", &TBerichtAngaben::Zweck},
        {"findings", &TBerichtAngaben::Befund}}}};
  return teile;
}

// Takes the INI result by value because Melde adds to its messages, which are then copied into the
// result.
TAngabenLesen Angaben(TIniDatei ini, const std::string& ordner)
{
  TAngabenLesen erg;
  erg.Gelesen = ini.Gelesen;
  std::vector<const TFeld*> gesetzt;  // to say when a field comes again
  for (const TIniAbschnitt& a : ini.Abschnitte) {
    const TTeil* teil = nullptr;
    for (const TTeil& t : Teile())
      if (IniNameGleich(a.Name, t.Name)) teil = &t;
    if (!teil) {
      ini.Melde(SprachtextMit(wIniUnbekannterAbschnitt, {std::to_string(a.Zeile), a.Name}));
      continue;
    }
    for (const TIniEintrag& e : a.Eintraege) {
      const TFeld* feld = nullptr;
      for (const TFeld& f : teil->Felder)
        if (IniNameGleich(e.Schluessel, f.Schluessel)) feld = &f;
      if (!feld) {
        ini.Melde(SprachtextMit(wIniUnbekannterSchluessel,
                                {std::to_string(e.Zeile), e.Schluessel, teil->Name}));
        continue;
      }
      // A repeated key is reported but still assigned, so the last value in the file wins.
      if (std::find(gesetzt.begin(), gesetzt.end(), feld) != gesetzt.end())
        ini.Melde(SprachtextMit(wIniDoppelt, {std::to_string(e.Zeile), e.Schluessel, teil->Name}));
      else
        gesetzt.push_back(feld);
      erg.Angaben.*(feld->Wert) = e.Wert;
    }
  }
  // Scripts keep the logo beside the details file, wherever they are run from.
  std::string& logo = erg.Angaben.Logo;
  // Example: ordner "/data" and logo "img/../logo.png" give "/data/logo.png". Absolute paths, and
  // any path when ordner is empty, stay as written.
  if (!logo.empty() && !std::filesystem::path(logo).is_absolute() && !ordner.empty())
    logo = (std::filesystem::path(ordner) / logo).lexically_normal().string();
  erg.Meldungen = ini.Meldungen();
  return erg;
}

}  // namespace

TAngabenLesen LiesBerichtAngaben(std::string_view text, const std::string& ordner)
{
  return Angaben(LiesIni(text), ordner);
}

TAngabenLesen LiesBerichtAngaben(const std::string& pfad)
{
  // For a bare file name such as "details.ini" the parent path is empty, so a relative logo stays
  // relative to the working directory.
  return Angaben(LiesIniDatei(pfad), std::filesystem::path(pfad).parent_path().string());
}
