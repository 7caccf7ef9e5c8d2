#pragma once
// A report speaks one language: its words from the text table, its numbers, dates, weekday and
// month names from the locale of that language, never from the system's.

#include <QLocale>

#include "sprache.h"

// de_DE, en_GB, fr_FR, es_ES for the interface languages (English for any other).
QLocale BerichtLocale(TLanguage sprache);

// For its lifetime the program's language and default locale are the report's; both are put
// back afterwards. Painting, on the window's thread, reads them through Sprachtext and QLocale().
class TBerichtSprache {
 public:
  explicit TBerichtSprache(TLanguage sprache);
  ~TBerichtSprache();
  TBerichtSprache(const TBerichtSprache&) = delete;
  TBerichtSprache& operator=(const TBerichtSprache&) = delete;

 private:
  TLanguage vorher_;
  QLocale vorherLocale_;
};
