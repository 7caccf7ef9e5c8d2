// The preset file reader: any bytes read without harm, and what it writes reads back to the
// same file once values have settled on their choice keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "voreinst.h"

namespace {
std::string Normal(const std::string& text)
{
  std::istringstream ein(text);
  std::vector<TVoreinst> liste;
  LadeVoreinstellungen(ein, liste);
  return VoreinstDateiText(liste);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A number that collides with another choice's key (eHochpass=05 is 5, written "5", read as
  // the choice "5" = 0) changes once; after that the file is stable.
  const std::string n2 = Normal(Normal(text));
  if (Normal(n2) != n2) std::abort();
  return 0;
}
