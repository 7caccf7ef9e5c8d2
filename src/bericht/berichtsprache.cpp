/*
 * Maps a report language to a fixed locale, and swaps the program's language and default locale
 * for a scoped object's lifetime.
 */
#include "berichtsprache.h"

QLocale BerichtLocale(TLanguage sprache)
{
  switch (sprache) {
    case l_de:
      return QLocale(QLocale::German, QLocale::Germany);
    case l_fr:
      return QLocale(QLocale::French, QLocale::France);
    case l_es:
      return QLocale(QLocale::Spanish, QLocale::Spain);
    default:
      return QLocale(QLocale::English, QLocale::UnitedKingdom);
  }
}

// The initializers read the old language and locale before the body overwrites them, so the
// destructor restores exactly what was in force.
TBerichtSprache::TBerichtSprache(TLanguage sprache) : vorher_(Sprache), vorherLocale_(QLocale())
{
  Sprache = sprache == l_anderes ? l_en : sprache;
  QLocale::setDefault(BerichtLocale(Sprache));
}

TBerichtSprache::~TBerichtSprache()
{
  Sprache = vorher_;
  QLocale::setDefault(vorherLocale_);
}
