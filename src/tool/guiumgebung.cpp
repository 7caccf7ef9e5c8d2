#include "guiumgebung.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zeitmessung.h"

namespace {
// A batch tool prints only its own messages: Qt's notes (such as a missing XDG_RUNTIME_DIR
// under cron, CI or in a container) would clutter every run. A fatal error is still told, and
// the timing lines, when asked for, as every other command prints them.
void NurFatales(QtMsgType typ, const QMessageLogContext& ort, const QString& text)
{
  if (typ == QtFatalMsg)
    std::fprintf(stderr, "zyvtool: %s\n", qPrintable(text));
  else if (ort.category && std::strcmp(ort.category, zyvTiming().categoryName()) == 0)
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(typ, ort, text)));
}
}  // namespace

std::unique_ptr<QGuiApplication> GuiUmgebung()
{
  if (QGuiApplication::instance()) return nullptr;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(NurFatales);
  static int argc = 1;
  static char name[] = "zyvtool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}
