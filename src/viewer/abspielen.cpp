#include "abspielen.h"

#include <QProcess>

std::function<QString(const QString&)> AbspielenHook;

QString Abspielen(const QString& fileName)
{
  if (AbspielenHook) return AbspielenHook(fileName);
  QProcess player;
  // An argument list, never a shell: the name comes from a log file.
  player.start(QStringLiteral("/usr/bin/play"), {fileName});
  if (!player.waitForStarted()) return player.errorString();
  player.waitForFinished(-1);
  return QString();
}
