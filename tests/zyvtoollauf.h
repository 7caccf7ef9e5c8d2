#pragma once
// Runs the built zyvtool (or another built program) as a user runs it, for the tests of its
// commands.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TLauf {
  int Status = -1;  // exit code; -1 when it crashed or did not end in time
  QString Aus, Fehler;
};

inline TLauf ProgrammLauf(const QString& programm, const QStringList& args,
                          const QString& verzeichnis = QString(),
                          const QProcessEnvironment& umgebung =
                              QProcessEnvironment::systemEnvironment())
{
  QProcess p;
  if (!verzeichnis.isEmpty()) p.setWorkingDirectory(verzeichnis);
  p.setProcessEnvironment(umgebung);
  p.start(programm, args);
  TLauf l;
  if (!p.waitForFinished(120000)) return l;
  l.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  l.Aus = QString::fromUtf8(p.readAllStandardOutput());
  l.Fehler = QString::fromUtf8(p.readAllStandardError());
  return l;
}

inline TLauf ZyvtoolLauf(const QStringList& args, const QString& verzeichnis = QString())
{
  return ProgrammLauf(ZYVTOOL, args, verzeichnis);
}
