#pragma once
// The first page's parts above the course: the consultant's letterhead with logo, the title,
// the client's block, the facts of the range, the notes on the data; and the consultant's
// findings and recommendations.

#include "berichtbewertung.h"
#include "berichtteile.h"

// The letterhead (when the consultant gave a logo or details), the title, the client's block
// (its fields that are filled in), the facts of the range and the reader's notes on the data.
void Kopfbloecke(TBerichtBloecke& bl, const TMessung& m, const TBerichtOptionen& o,
                 const std::vector<TKanalBewertung>& bewertungen, int breite);

// The consultant's letterhead: the logo at the left, company and contact details at the right.
// Nothing when none of them is given.
void Briefkopf(TBerichtBloecke& bl, const TBerichtAngaben& a, int breite);

// The facts of the range and the reader's notes on the data (a survey's place has no title
// or client block of its own).
void Faktenbloecke(TBerichtBloecke& bl, const TMessung& m, const TBerichtOptionen& o,
                   const std::vector<TKanalBewertung>& bewertungen, int breite);

// The findings and recommendations, wrapped, when there are any.
void Befundbloecke(TBerichtBloecke& bl, const TBerichtOptionen& o, int breite);

// The consultant as every page's footer names them ("Name · Company"); empty when neither is
// given.
QString BeraterZeile(const TBerichtAngaben& a);

// The rows of von..bis that the meter flagged as faulty, in any channel.
int64_t MarkierteZeilen(const TMessung& m, int32_t von, int32_t bis);
