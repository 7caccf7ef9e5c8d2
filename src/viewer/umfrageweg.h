#pragma once
// A survey file (*.zyvsurvey) goes to the survey window, never to the log reader.

#include <QString>

inline bool IstUmfrageDatei(const QString& pfad)
{
  return pfad.endsWith(QLatin1String(".zyvsurvey"), Qt::CaseInsensitive);
}
