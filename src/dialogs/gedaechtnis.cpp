/*
 * Reads and writes the program's remembered state through a fresh QSettings on each call, in the
 * native format and user scope. The folder of each file dialog is stored under "Ordner/" plus the
 * dialog's name; OrtMerken writes that entry and StartOrt reads it back.
 */
#include "gedaechtnis.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString OrtSchluessel(const QString& art) { return QStringLiteral("Ordner/") + art; }
}  // namespace

std::unique_ptr<QSettings> Gedaechtnis()
{
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("ZYVsoft"), QStringLiteral("ZYVsee"));
}

bool GemerkterSchalter(const QVariant& wert, bool vorgabe)
{
  // A stored bool is used as it is. A text such as " True " is trimmed and lowercased before the
  // comparison, and anything else gives `vorgabe`.
  if (wert.typeId() == QMetaType::Bool) return wert.toBool();
  const QString s = wert.toString().trimmed().toLower();
  if (s == QLatin1String("true")) return true;
  if (s == QLatin1String("false")) return false;
  return vorgabe;
}

QString StartOrt(const QString& art, const QString& vorschlag)
{
  const QVariant wert = Gedaechtnis()->value(OrtSchluessel(art));
  // A value that is not a text, a relative path, or a folder that no longer exists all fall back
  // to `vorschlag`.
  const QString ordner = wert.typeId() == QMetaType::QString ? wert.toString() : QString();
  if (ordner.isEmpty() || !QDir::isAbsolutePath(ordner) || !QFileInfo(ordner).isDir())
    return vorschlag;
  const QFileInfo v(vorschlag);
  if (vorschlag.isEmpty() || v.isDir()) return ordner;
  // A file suggestion keeps its name but moves into the remembered folder: "/a/b.txt" with "/c"
  // remembered gives "/c/b.txt".
  return QDir(ordner).filePath(v.fileName());
}

void OrtMerken(const QString& art, const QString& datei)
{
  if (datei.isEmpty()) return;
  // Only the file's folder is kept, made absolute.
  Gedaechtnis()->setValue(OrtSchluessel(art), QFileInfo(datei).absolutePath());
}
