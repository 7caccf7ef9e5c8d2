#pragma once
// Runs the built zyvtool as a user runs it, for the tests of its commands.

#include <QProcess>
#include <QString>
#include <QStringList>

struct TLauf {
  int Status = -1;  // exit code; -1 when it crashed or did not end in time
  QString Aus, Fehler;
};

inline TLauf ZyvtoolLauf(const QStringList& args, const QString& verzeichnis = QString())
{
  QProcess p;
  if (!verzeichnis.isEmpty()) p.setWorkingDirectory(verzeichnis);
  p.start(ZYVTOOL, args);
  TLauf l;
  if (!p.waitForFinished(120000)) return l;
  l.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  l.Aus = QString::fromUtf8(p.readAllStandardOutput());
  l.Fehler = QString::fromUtf8(p.readAllStandardError());
  return l;
}
