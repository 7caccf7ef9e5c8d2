#pragma once
// Numbers, dates and names as the report's pages write them, all from the default locale,
// which TBerichtSprache makes the report's for the time of the report.

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "bewertung.h"
#include "kanal.h"

// The locale's short date with a four-digit year (de_DE and es_ES would write two).
QString BerichtDatum(const QDate& d);
// The short date (four-digit year) and the long time; the time at midnight too.
QString BerichtDatumZeit(TDateTime t);
// The weekday's short name, the short date (four-digit year) and the long time:
// "Tue, 12/03/2024 08:00:00", "Di., 12.03.2024 08:00:00".
QString BerichtTagDatumZeit(TDateTime t);
// The short date (four-digit year) and the short time: when the report was made.
QString BerichtZeitpunkt(const QDateTime& t);
// A count with the locale's group separator: "21,600", "21.600".
QString Ganzzahl(int64_t n);
// A share in percent with one decimal, "%" after a blank. A share above 0 or below 100 that
// would round to them is written "< 0.1 %" and "> 99.9 %": no band looks empty that is not.
QString Prozent(double prozent);
// A guide value as short as it is exact: "20", "0.3".
QString Richtwert(double t);
// The hours in the locale's short time: "22:00–06:00".
QString StundenBereich(const TStunden& s);
// The channel's name with its unit in brackets; the name alone for a channel without unit.
QString KanalTitel(const TKanal& k);
