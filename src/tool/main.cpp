// zyvtool: the viewer's and the settings editor's work without a window, for batch use.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "befehle.h"
#include "programminfo.h"

namespace {
void Hilfe(FILE* aus)
{
  std::fputs(
      "zyvtool - ZYVsoft without a window: statistics, pictures and files from the\n"
      "analyser's logs for scripts and batch reports.\n\n"
      "Usage: zyvtool COMMAND [ARGUMENTS] [OPTIONS]\n"
      "  or:  zyvtool --help\n"
      "  or:  zyvtool --version\n\nCommands:\n",
      aus);
  for (const auto& b : AlleBefehle()) std::fprintf(aus, "\n%s\n", b.Hilfe.c_str());
  std::fputs("\nMessages go to standard error; a refused file or a wrong call exits with a\n"
             "non-zero status.\n",
             aus);
}
}  // namespace

int main(int argc, char** argv)
{
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    Hilfe(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version") {
    std::fputs(Versionsauskunft("zyvtool").c_str(), stdout);
    return 0;
  }
  for (const auto& b : AlleBefehle()) {
    if (b.Name != args[0]) continue;
    try {
      return b.Ausfuehren({args.begin() + 1, args.end()});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zyvtool %s: %s\n", b.Name.c_str(), e.what());
      return 2;
    }
  }
  std::fprintf(stderr, "zyvtool: unknown command \"%s\"; see zyvtool --help\n", args[0].c_str());
  return 2;
}
