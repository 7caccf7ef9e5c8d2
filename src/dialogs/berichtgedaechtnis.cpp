/*
 * Stores the report details in the settings object that Gedaechtnis returns, one key per field.
 * JedesFeld pairs each settings key with its TBerichtAngaben member, so reading and writing share
 * one list and cannot disagree on keys.
 */
#include "berichtgedaechtnis.h"

#include <QFileInfo>
#include <utility>

#include "gedaechtnis.h"

namespace {

// The settings' key of every field.
template <typename F>
void JedesFeld(TBerichtAngaben& a, F f)
{
  // A new TBerichtAngaben member is only remembered once it gets an entry here.
  std::pair<const char*, std::string*> felder[] = {
      {"Berater/Name", &a.Name},     {"Berater/Firma", &a.Firma},
      {"Berater/Adresse", &a.Adresse}, {"Berater/Telefon", &a.Telefon},
      {"Berater/EMail", &a.EMail},   {"Berater/Logo", &a.Logo},
      {"Bericht/Kunde", &a.Kunde},   {"Bericht/Ort", &a.Ort},
      {"Bericht/Datum", &a.Datum},   {"Bericht/Zweck", &a.Zweck},
      {"Bericht/Befund", &a.Befund}};
  for (auto& [schluessel, wert] : felder) f(QString::fromLatin1(schluessel), *wert);
}

}  // namespace

TBerichtAngaben GemerkteAngaben()
{
  const auto g = Gedaechtnis();
  TBerichtAngaben a;
  JedesFeld(a, [&g](const QString& schluessel, std::string& wert) {
    const QVariant v = g->value(schluessel);
    // A hand-edited file may hold a list or a number: only texts count.
    if (v.typeId() == QMetaType::QString) wert = v.toString().toStdString();
  });
  return a;
}

void AngabenMerken(const TBerichtAngaben& a)
{
  const auto g = Gedaechtnis();
  // The copy is needed because JedesFeld takes a non-const TBerichtAngaben.
  TBerichtAngaben kopie = a;
  JedesFeld(kopie, [&g](const QString& schluessel, std::string& wert) {
    g->setValue(schluessel, QString::fromStdString(wert));
  });
}

QString LogoOrdner()
{
  // The logo folder sits beside the settings file.
  return QFileInfo(Gedaechtnis()->fileName()).absolutePath() + QStringLiteral("/ZYVsee-Logo");
}
