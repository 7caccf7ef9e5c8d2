#pragma once
// The consultant's details and the client's that a report carries: the heading with logo and
// company, the client's block, the findings, and the consultant in every page's footer.

#include <string>
#include <string_view>
#include <vector>

struct TBerichtAngaben {
  // The consultant: kept in the user's settings, or [consultant] of a details file.
  std::string Name, Firma, Adresse, Telefon, EMail;
  std::string Logo;  // path of a PNG, JPEG or SVG file; empty: none
  // The report: asked for each report, or [report] of a details file. Befund: the consultant's
  // findings and recommendations, several lines.
  std::string Kunde, Ort, Datum, Zweck, Befund;

  bool Leer() const
  {
    return Name.empty() && Firma.empty() && Adresse.empty() && Telefon.empty() &&
           EMail.empty() && Logo.empty() && Kunde.empty() && Ort.empty() && Datum.empty() &&
           Zweck.empty() && Befund.empty();
  }
};

// The largest logo a report takes.
constexpr long long MaxLogoBytes = 2LL << 20;

struct TAngabenLesen {
  TBerichtAngaben Angaben;
  std::vector<std::string> Meldungen;  // lines left out, unknown sections and keys
  bool Gelesen = false;                // false: the file could not be read at all
};

// The details file of `zyvtool report --details`, UTF-8:
//   [consultant]  name, company, address, phone, email, logo (relative to the file's folder)
//   [report]      client, site, date, purpose, findings
// Values as the INI reader takes them (the rest of the line after "=", "\n" a line break).
TAngabenLesen LiesBerichtAngaben(const std::string& pfad);
// The same from the file's text; `ordner` is the folder a relative logo path starts from.
TAngabenLesen LiesBerichtAngaben(std::string_view text, const std::string& ordner);
