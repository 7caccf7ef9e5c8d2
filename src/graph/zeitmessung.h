#pragma once
// How long what the user waits for takes: the logging category "zyv.timing", off unless
// switched on (QT_LOGGING_RULES="zyv.timing.debug=true"); one line per repaint and per read.

#include <QElapsedTimer>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(zyvTiming)

// Milliseconds since `uhr` started, to a tenth.
inline double Millisekunden(const QElapsedTimer& uhr)
{
  return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}
