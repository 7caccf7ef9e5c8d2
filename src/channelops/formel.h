#pragma once
// The user's conversion formula, its fit through three examples, and the two conversions that
// append a derived channel to the open measurement.

#include <array>
#include <cstdint>
#include <string>

#include "messung.h"

// y = Quadrat·x² + Linear·x + Offset + sqrtFaktor·√|x|
struct TFormel {
  double Quadrat = 0, Linear = 1, Offset = 0, sqrtFaktor = 0;

  // The formula at x, in double precision.
  double Wert(double x) const;
};

// One example pair of the conversion dialog.
struct TBeispWert {
  double x = 0, y = 0;
};

// Fits Quadrat, Linear and Offset through the three examples by Cramer's rule; sqrtFaktor is
// kept. Returns false and leaves `f` alone when two inputs are equal or nearly so.
bool FormelAnpassen(const std::array<TBeispWert, 3>& b, TFormel& f);

// Power density in µW/m² as field strength in mV/m (377 Ω, the impedance of free space).
double MikroWattZuMilliVoltProMeter(double x);

// Appends channel `quelle` converted by `f`, named after it + " in " + `einheit`, with that unit
// text, shown; sets Geaendert. Returns the new channel; null when there is no such channel or
// the measurement is full (then nothing changes).
TKanal* KanalUmrechnen(TMessung& m, int32_t quelle, const TFormel& f, const std::string& einheit);

// The fixed conversion of a µW/m² channel into mV/m, appended like KanalUmrechnen.
TKanal* MikroWattUmrechnen(TMessung& m, int32_t quelle);
