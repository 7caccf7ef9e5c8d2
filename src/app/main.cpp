// ZYVsoft: the viewer and the settings editor of the field analyser.

#include <QApplication>
#include <cstdio>

#include "auskunft.h"
#include "einstellungen.h"
#include "programmversion.h"
#include "sprache.h"
#include "startbild.h"
#include "voreinst.h"
#include "zyvsoftf.h"

int main(int argc, char** argv)
{
  // Before any window: the language, the expert flag and the presets.
  const std::vector<std::string> args(argv, argv + argc);
  SpracheErmitteln(args);
  if (const auto auskunft = Kommandozeilenauskunft(args)) {
    std::fputs(auskunft->c_str(), stdout);
    return 0;
  }
  Expertenmodus = false;
  VoreinstellungenInitialisieren();

  QApplication app(argc, argv);
  QApplication::setOrganizationName("ZYVsoft");
  QApplication::setApplicationName("ZYVsoft");
  QApplication::setApplicationVersion(ZyvVersionText);
  QApplication::setDesktopFileName("zyvsoft");  // the desktop entry, for the window's icon
  QApplication::setWindowIcon(ProgrammIcon());
  QApplication::setQuitOnLastWindowClosed(false);

  TZYVsoftF start(LiesStartOptionen(QApplication::arguments()));
  QObject::connect(&start, &QObject::destroyed, &app, &QApplication::quit);
  start.show();
  return app.exec();
}
