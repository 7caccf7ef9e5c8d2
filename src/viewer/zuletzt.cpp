/*
 * Keeps the recent-files list in the remembered settings under one key. Every read passes through
 * ZuletztAus, which filters what is stored. Every change reads the list, transforms it with
 * ZuletztMit or ZuletztOhne, and writes it back through Speichere. Paths are compared only after
 * being made absolute and cleaned.
 */
#include "zuletzt.h"

#include <QDir>
#include <QFileInfo>

#include "gedaechtnis.h"

namespace {

const QString Schluessel = QStringLiteral("ZuletztGeoeffnet");

QString Sauber(const QString& pfad) { return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()); }

void Speichere(const QStringList& liste)
{
  auto g = Gedaechtnis();
  // An empty list removes the key instead of storing an empty value.
  if (liste.isEmpty()) g->remove(Schluessel);
  else g->setValue(Schluessel, liste);
}

}  // namespace

QStringList ZuletztMit(const QStringList& liste, const QString& pfad)
{
  if (pfad.isEmpty()) return liste;
  // Removing the path first makes a reopened path move to the head instead of appearing twice.
  QStringList neu = ZuletztOhne(liste, pfad);
  neu.prepend(Sauber(pfad));
  while (neu.size() > ZuletztAnzahl) neu.removeLast();
  return neu;
}

QStringList ZuletztOhne(const QStringList& liste, const QString& pfad)
{
  const QString weg = Sauber(pfad);
  QStringList neu;
  for (const QString& p : liste)
    if (Sauber(p) != weg) neu << p;
  return neu;
}

QStringList ZuletztAus(const QVariant& wert)
{
  QStringList liste;
  // One entry is read back from the settings file as a text, several as a list of texts.
  const QVariantList roh = wert.typeId() == QMetaType::QString ? QVariantList{wert} : wert.toList();
  for (const QVariant& v : roh) {
    if (v.typeId() != QMetaType::QString) continue;
    const QString p = v.toString();
    if (p.isEmpty() || !QDir::isAbsolutePath(p) || liste.contains(Sauber(p))) continue;
    liste << Sauber(p);
    if (liste.size() == ZuletztAnzahl) break;
  }
  return liste;
}

QStringList ZuletztGeoeffnet() { return ZuletztAus(Gedaechtnis()->value(Schluessel)); }

void ZuletztMerken(const QString& pfad) { Speichere(ZuletztMit(ZuletztGeoeffnet(), pfad)); }

void ZuletztVergessen(const QString& pfad) { Speichere(ZuletztOhne(ZuletztGeoeffnet(), pfad)); }

void ZuletztLeeren() { Speichere({}); }
