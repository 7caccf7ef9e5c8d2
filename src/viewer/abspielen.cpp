#include "abspielen.h"

#include <QDir>
#include <QProcess>

#include "sprache.h"

QString AbspielerProgramm = QStringLiteral("/usr/bin/play");
std::function<QString(const QString&)> AbspielenHook;

namespace {

// The text of `w` with the player and the file filled in.
QString Meldung(TWord w, const QString& a0, const QString& a1)
{
  return QString::fromStdString(SprachtextMit(w, {a0.toStdString(), a1.toStdString()}));
}

// The last line the player wrote to its error output: its own words for why it failed.
QString LetzteZeile(const QByteArray& ausgabe)
{
  const QStringList zeilen = QString::fromLocal8Bit(ausgabe).split('\n', Qt::SkipEmptyParts);
  for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it)
    if (!it->trimmed().isEmpty()) return it->trimmed().left(300);
  return {};
}

}  // namespace

QString Abspielen(const QString& fileName)
{
  if (AbspielenHook) return AbspielenHook(fileName);
  const QString datei = QDir::toNativeSeparators(fileName);
  QProcess player;
  player.setStandardOutputFile(QProcess::nullDevice());
  // An argument list, never a shell: the name comes from a log file.
  player.start(AbspielerProgramm, {fileName});
  if (!player.waitForStarted()) return Meldung(wAbspielerFehlt, AbspielerProgramm, datei);
  player.waitForFinished(-1);
  if (player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0) return {};
  QString s = Meldung(wAbspielenFehlgeschlagen, AbspielerProgramm, datei);
  const QString grund = LetzteZeile(player.readAllStandardError());
  if (!grund.isEmpty()) s += "\n" + grund;
  return s;
}
