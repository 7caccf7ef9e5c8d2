/*
 * Keeps the list of commands, which each TBefehl constructor fills, and splits a command's
 * arguments into positional ones, valued options and flags. A TOptionen is built once from the
 * arguments and the names of the options that take a value. Hat, Wert, Ganzzahl and Zahl then look
 * names up in what it stored, and Unbekannt reports the flags outside an expected list.
 * BefehlsHilfe appends the shared range text for entries that take a range.
 */
#include "befehle.h"

#include <algorithm>
#include <stdexcept>

#include "zahlformat.h"

namespace {
// The vector is a function-local static, so TBefehl objects constructed during static
// initialisation in other files find it built on the first call, whatever order those files are
// initialised in.
std::vector<TBefehlEintrag>& Register()
{
  static std::vector<TBefehlEintrag> r;
  return r;
}
}  // namespace

TBefehl::TBefehl(const char* name, const char* hilfe, TAusfuehrung ausfuehren, bool bereich)
{
  Register().push_back({name, hilfe, std::move(ausfuehren), bereich});
  // Sorting after each insertion keeps the list in name order however the registrations arrive;
  // "csv" registering before "assess" still lists assess first.
  std::sort(Register().begin(), Register().end(),
            [](const TBefehlEintrag& a, const TBefehlEintrag& b) { return a.Name < b.Name; });
}

const std::vector<TBefehlEintrag>& AlleBefehle() { return Register(); }

const char* const BereichHilfe =
    "START and END (--from, --to) are row numbers (0 is the first row) or times:\n"
    "  2024-03-12T22:00:00 (a blank for the T; seconds and milliseconds optional),\n"
    "  or a time of day such as 22:00, meaning its first occurrence at or after the\n"
    "  first sample (for --to, at or after the row of --from). A time as START gives\n"
    "  the first row at or after it, as END the last row at or before it. A single\n"
    "  row is a range. A time outside the log, a malformed time or an END before\n"
    "  START exits with status 2.";

std::string BefehlsHilfe(const TBefehlEintrag& b)
{
  return b.Bereich ? b.Hilfe + "\n  " + BereichHilfe : b.Hilfe;
}

TOptionen::TOptionen(const std::vector<std::string>& args, const std::vector<std::string>& mitWert)
    : mitWert_(mitWert)
{
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only texts longer than two characters that start with "--" are options; "-" (standard
    // output) and "--" alone count as positional arguments.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      const std::string name = a.substr(2);
      if (std::find(mitWert.begin(), mitWert.end(), name) != mitWert.end()) {
        // A valued option as the last argument has nothing to take, so it throws. Otherwise the
        // next argument is consumed even when it starts with "--".
        if (i + 1 >= args.size()) throw std::runtime_error("--" + name + " needs a value");
        werte_.emplace_back(name, args[++i]);
      } else {
        flags_.push_back(name);
      }
    } else {
      positionen_.push_back(a);
    }
  }
}

bool TOptionen::Hat(const std::string& name) const
{
  if (std::find(flags_.begin(), flags_.end(), name) != flags_.end()) return true;
  for (const auto& w : werte_)
    if (w.first == name) return true;
  return false;
}

std::string TOptionen::Wert(const std::string& name, const std::string& vorgabe) const
{
  std::string r = vorgabe;
  for (const auto& w : werte_)
    if (w.first == name) r = w.second;  // the last one counts
  return r;
}

long long TOptionen::Ganzzahl(const std::string& name, long long vorgabe) const
{
  if (!Hat(name)) return vorgabe;
  // The value goes through TryStrToInt, so anything outside 32 bits fails as "not a whole number"
  // even though the result is a long long.
  int32_t v = 0;
  if (!TryStrToInt(Wert(name), v))
    throw std::runtime_error("--" + name + ": \"" + Wert(name) + "\" is not a whole number");
  return v;
}

double TOptionen::Zahl(const std::string& name, double vorgabe) const
{
  if (!Hat(name)) return vorgabe;
  double v = 0;
  if (!TryStrToFloat(Wert(name), v))
    throw std::runtime_error("--" + name + ": \"" + Wert(name) + "\" is not a number");
  return v;
}

// Only flags are checked: valued options are recognised only when named in mitWert, so they were
// expected by construction.
std::vector<std::string> TOptionen::Unbekannt(const std::vector<std::string>& flags) const
{
  std::vector<std::string> r;
  for (const auto& f : flags_)
    if (std::find(flags.begin(), flags.end(), f) == flags.end()) r.push_back("--" + f);
  return r;
}
