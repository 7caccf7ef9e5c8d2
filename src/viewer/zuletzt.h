#pragma once
// The files opened last: logs and multi-point files, newest first, kept with the remembered
// state (gedaechtnis.h).

#include <QString>
#include <QStringList>
#include <QVariant>

constexpr int ZuletztAnzahl = 10;

// The list with `pfad` at its head (absolute and cleaned), named once, at most ZuletztAnzahl long.
QStringList ZuletztMit(const QStringList& liste, const QString& pfad);
// The list without `pfad`.
QStringList ZuletztOhne(const QStringList& liste, const QString& pfad);
// A remembered list as far as it makes sense: texts of absolute paths, once each, at most
// ZuletztAnzahl; anything else is dropped.
QStringList ZuletztAus(const QVariant& wert);

// The remembered list, and changes to it.
QStringList ZuletztGeoeffnet();
void ZuletztMerken(const QString& pfad);
void ZuletztVergessen(const QString& pfad);
void ZuletztLeeren();
