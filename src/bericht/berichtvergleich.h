#pragma once
// The comparison in a report: the log beside its reference ("before"), aligned in time. Both
// measurements' facts, per unit a graph of both over the time they share (before pale and thin,
// after in colour), and per matched channel before, after and the change of its maximum,
// average, 95 % value, time above the first two guide values and grade.

#include <optional>

#include "berichtteile.h"
#include "vergleich.h"

// Appends the comparison of `nachher` over its rows `bereich` with `vorher`, aligned by `a`,
// assessed within `stunden` when given, for the shown channels of `nachher`. The blocks keep
// references to both measurements until they are painted; `nachher`'s visible range is the
// compared rows while a graph is painted, and what it was again afterwards.
void VergleichsBloecke(TBerichtBloecke& bl, TMessung& nachher, const TMessung& vorher,
                       const TAusrichtung& a, const TBereich& bereich,
                       const std::optional<TStunden>& stunden, int breite);

// The same for a comparison made already (Vergleiche) over `nachher`'s rows and `stunden`.
void VergleichsBloecke(TBerichtBloecke& bl, TMessung& nachher, const TMessung& vorher, TVergleich v,
                       const std::optional<TStunden>& stunden, int breite);

// A change in the report's words and locale: "▼ −50.0 %" for maximum, average and 95 % value,
// "▲ +2.5 pp" for the shares of time; a dash when there is none.
QString AenderungsText(std::optional<double> aenderung, TVergleichsmass m);

// How the reference was moved: "Reference shifted by +7 Days · By time of day (...)".
QString AusrichtungsText(const TVergleich& v);
