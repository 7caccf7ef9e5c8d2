#pragma once
// The commands of zyvtool. Each command file registers itself with a static TBefehl.

#include <functional>
#include <string>
#include <vector>

struct TBefehl {
  using TAusfuehrung = std::function<int(const std::vector<std::string>& args)>;
  // `name` as typed after zyvtool; `hilfe` is its usage and a short description;
  // `args` are the arguments after the name.
  // `bereich`: it takes --from START and --to END, explained once for all such commands.
  TBefehl(const char* name, const char* hilfe, TAusfuehrung ausfuehren, bool bereich = false);
};

struct TBefehlEintrag {
  std::string Name, Hilfe;
  TBefehl::TAusfuehrung Ausfuehren;
  bool Bereich = false;
};

const std::vector<TBefehlEintrag>& AlleBefehle();

// How --from START and --to END are read.
extern const char* const BereichHilfe;

// A command's whole help: its usage and description, and BereichHilfe when it takes a range.
std::string BefehlsHilfe(const TBefehlEintrag& b);

// Options of the form --name value and --flag, after the positional arguments.
class TOptionen {
 public:
  // `mitWert` names the options that take a value; anything else starting with "--" is a flag.
  TOptionen(const std::vector<std::string>& args, const std::vector<std::string>& mitWert);
  const std::vector<std::string>& Positionen() const { return positionen_; }
  bool Hat(const std::string& name) const;
  std::string Wert(const std::string& name, const std::string& vorgabe = {}) const;
  // The value as an integer; throws std::runtime_error with a readable message otherwise.
  long long Ganzzahl(const std::string& name, long long vorgabe) const;
  double Zahl(const std::string& name, double vorgabe) const;
  // Flags and options that were not expected; empty when all were.
  std::vector<std::string> Unbekannt(const std::vector<std::string>& flags) const;

 private:
  std::vector<std::string> positionen_;
  std::vector<std::pair<std::string, std::string>> werte_;
  std::vector<std::string> flags_;
  std::vector<std::string> mitWert_;
};
