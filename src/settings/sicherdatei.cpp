#include "sicherdatei.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A name beside the target that no other writer uses at the same time.
fs::path TemporaererName(const fs::path& ziel)
{
  static std::atomic<unsigned> zaehler{0};
  static const unsigned long long basis =
      std::random_device{}() ^
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int versuch = 0; versuch < 100; ++versuch) {
    const auto nr = basis + zaehler.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    fs::path p = ziel;
    p += ".~" + std::to_string(nr % 100000000ull) + ".tmp";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
  throw std::runtime_error("no free temporary name beside \"" + ziel.string() + "\"");
}

}  // namespace

void SchreibeDateiSicher(const std::string& pfad,
                         const std::function<void(std::ostream&)>& schreiben)
{
  const fs::path ziel(pfad);
  const fs::path tmp = TemporaererName(ziel);
  auto aufraeumen = [&] {
    std::error_code ec;
    fs::remove(tmp, ec);
  };
  try {
    {
      std::ofstream aus(tmp, std::ios::binary | std::ios::trunc);
      if (!aus) throw std::runtime_error("cannot create \"" + tmp.string() + "\"");
      schreiben(aus);
      aus.flush();
      if (!aus) throw std::runtime_error("cannot write \"" + tmp.string() + "\"");
      aus.close();
      if (aus.fail()) throw std::runtime_error("cannot write \"" + tmp.string() + "\"");
    }
    std::error_code ec;
    // The new file keeps the access rights of the one it replaces.
    const auto alt = fs::status(ziel, ec);
    if (!ec && fs::is_regular_file(alt)) fs::permissions(tmp, alt.permissions(), ec);
    ec.clear();
    fs::rename(tmp, ziel, ec);
    if (ec) throw std::runtime_error("cannot replace \"" + pfad + "\": " + ec.message());
  } catch (...) {
    aufraeumen();
    throw;
  }
}
