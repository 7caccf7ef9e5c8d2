#include "sicherdatei.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "sprache.h"

namespace fs = std::filesystem;

namespace {

fs::path Ordner(const fs::path& ziel)
{
  return ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
}

// The system's reason for the last failure; a stream may fail without setting one.
std::string Grund()
{
  const int e = errno;
  return std::strerror(e ? e : EIO);
}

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
  throw std::runtime_error(
      SprachtextMit(wKeineDateiAnlegen, {Ordner(ziel).string(), std::strerror(EEXIST)}));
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
      errno = 0;
      std::ofstream aus(tmp, std::ios::binary | std::ios::trunc);
      if (!aus) {
        const std::string grund = Grund();
        throw std::runtime_error(SprachtextMit(wKeineDateiAnlegen, {Ordner(ziel).string(), grund}));
      }
      schreiben(aus);
      aus.flush();
      if (aus) aus.close();
      if (aus.fail()) {
        // Named after the file the user chose: the temporary one means nothing to them.
        const std::string grund = Grund();
        throw std::runtime_error(SprachtextMit(wNichtGeschrieben, {pfad, grund}));
      }
    }
    std::error_code ec;
    // The new file keeps the access rights of the one it replaces.
    const auto alt = fs::status(ziel, ec);
    if (!ec && fs::is_regular_file(alt)) fs::permissions(tmp, alt.permissions(), ec);
    ec.clear();
    fs::rename(tmp, ziel, ec);
    if (ec) throw std::runtime_error(SprachtextMit(wNichtErsetzt, {pfad, ec.message()}));
  } catch (...) {
    aufraeumen();
    throw;
  }
}
