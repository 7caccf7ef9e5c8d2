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
