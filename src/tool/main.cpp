// zyvtool: the viewer's and the settings editor's work without a window, for batch use.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "befehle.h"
#include "programminfo.h"
#include "zeitmessung.h"

namespace {
// Prints usage, then every registered command's help in registry order, then the row and time
// syntax.
void Hilfe(FILE* aus)
{
  std::fputs(
      "zyvtool - ZYVsoft without a window: statistics, pictures and files from the\n"
      "analyser's logs for scripts and batch reports.\n\n"
      "Usage: zyvtool COMMAND [ARGUMENTS] [OPTIONS]\n"
      "  or:  zyvtool COMMAND --help\n"
      "  or:  zyvtool --help\n"
      "  or:  zyvtool --version\n\nCommands:\n",
      aus);
  for (const auto& b : AlleBefehle()) std::fprintf(aus, "\n%s\n", b.Hilfe.c_str());
  std::fprintf(aus, "\nRows and times:\n  %s\n", BereichHilfe);
  std::fputs("\nMessages go to standard error; a refused file or a wrong call exits with a\n"
             "non-zero status.\n",
             aus);
}

// The command named `name`; null for an unknown one, after saying so.
const TBefehlEintrag* Befehl(const std::string& name)
{
  // The first registered entry with a matching name wins.
  for (const auto& b : AlleBefehle())
    if (b.Name == name) return &b;
  std::fprintf(stderr, "zyvtool: unknown command \"%s\"; see zyvtool --help\n", name.c_str());
  return nullptr;
}

bool IstHilfe(const std::string& a)
{
  return a == "--help" || a == "-h";
}

}  // namespace

int main(int argc, char** argv)
{
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is shown for no arguments, for -h or --help first, or for a lone help. Only the
  // no-argument case is a wrong call, so its help goes to standard error with status 2.
  if (args.empty() || IstHilfe(args[0]) || (args[0] == "help" && args.size() == 1)) {
    Hilfe(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version") {
    std::fputs(Versionsauskunft("zyvtool").c_str(), stdout);
    return 0;
  }
  // "zyvtool help COMMAND" and "zyvtool COMMAND ... --help": that command's help alone.
  const bool hilfe = args[0] == "help" || std::any_of(args.begin() + 1, args.end(), IstHilfe);
  // For help COMMAND, args[1] exists here because a lone help already returned above.
  const TBefehlEintrag* b = Befehl(args[0] == "help" ? args[1] : args[0]);
  if (!b) return 2;
  if (hilfe) {
    std::printf("%s\n", BefehlsHilfe(*b).c_str());
    return 0;
  }
  QElapsedTimer uhr;
  uhr.start();
  // Stays 2 when the command throws; the exception's text is then printed with the command's name.
  int status = 2;
  try {
    // The command gets its arguments without its own name.
    status = b->Ausfuehren({args.begin() + 1, args.end()});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zyvtool %s: %s\n", b->Name.c_str(), e.what());
  }
  // The duration is logged after success and failure alike, since the catch does not return.
  qCDebug(zyvTiming, "%s: %.1f ms", b->Name.c_str(), Millisekunden(uhr));
  return status;
}
