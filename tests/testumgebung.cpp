// Linked into every test program: no test reads or writes a user's settings. Qt's test paths
// are switched on, and the settings of this run live in a folder of their own that goes away
// with it, so that no run sees what another one remembered.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct TTestumgebung {
  QTemporaryDir einstellungen;
  TTestumgebung()
  {
    QStandardPaths::setTestModeEnabled(true);
    for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
      for (QSettings::Scope s : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(f, s, einstellungen.path());
  }
};

const TTestumgebung umgebung;

}  // namespace
