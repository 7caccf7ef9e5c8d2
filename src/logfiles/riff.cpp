#include "riff.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "sprache.h"

const char* const RiffUngueltig = "TRiffChunk.Create: Invalid File";

namespace {

// Reads up to n bytes, returns how many arrived (fewer only at the end of the data).
using TQuelle = std::function<size_t(char* ziel, size_t n)>;

uint32_t Wort32(const unsigned char* p)
{
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint32_t Wort16(const unsigned char* p)
{
  return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

std::unique_ptr<TRIFFchunk> Lies(const TQuelle& lies)
{
  auto c = std::make_unique<TRIFFchunk>();
  unsigned char kopf[12];
  if (lies(reinterpret_cast<char*>(kopf), 12) != 12 || std::memcmp(kopf, "RIFF", 4) != 0 ||
      std::memcmp(kopf + 8, "WAVE", 4) != 0)
    throw std::runtime_error(RiffUngueltig);

  // Chunks are read in blocks: a length that promises more than the file holds costs nothing.
  std::vector<char> block(65536);
  for (;;) {
    unsigned char ck[8];
    if (lies(reinterpret_cast<char*>(ck), 8) != 8) break;
    const uint32_t laenge = Wort32(ck + 4);
    if (laenge >= MaxChunkLaenge) break;
    const bool istFmt = std::memcmp(ck, "fmt ", 4) == 0;
    const bool istData = std::memcmp(ck, "data", 4) == 0;
    size_t rahmen = 1;
    if (istData) {
      if (c->Bits / 8 < 1) throw std::runtime_error(RiffUngueltig);  // no whole-byte frames
      rahmen = static_cast<size_t>(c->Bits / 8);
    }
    unsigned char fmt[16] = {};
    size_t gelesen = 0;
    while (gelesen < laenge) {
      const size_t n = lies(block.data(), std::min<size_t>(block.size(), laenge - gelesen));
      if (istFmt && gelesen < sizeof fmt)
        std::memcpy(fmt + gelesen, block.data(), std::min(n, sizeof fmt - gelesen));
      if (istData) {
        // The first byte of every frame; frames are counted from the chunk's start.
        size_t j = (rahmen - gelesen % rahmen) % rahmen;
        for (; j < n; j += rahmen) c->Samples.push_back(static_cast<uint8_t>(block[j]));
      }
      gelesen += n;
      if (n == 0) break;
    }
    // A frame cut off at the end of the chunk does not count.
    if (istData && gelesen % rahmen != 0) c->Samples.pop_back();
    if (istFmt) {
      // Fields whose bytes the chunk does not hold stay as they were.
      if (gelesen >= 2) c->Formatcode = static_cast<int32_t>(Wort16(fmt));
      if (gelesen >= 4) c->Kanalzahl = static_cast<int32_t>(Wort16(fmt + 2));
      if (gelesen >= 8) c->Abtastrate = static_cast<int32_t>(Wort32(fmt + 4));
      if (gelesen >= 16) c->Bits = static_cast<int32_t>(Wort16(fmt + 14));
    }
    if (gelesen < laenge) break;  // the file ended inside this chunk
  }
  return c;
}

}  // namespace

std::unique_ptr<TRIFFchunk> LiesRiff(std::istream& in)
{
  return Lies([&](char* ziel, size_t n) {
    in.read(ziel, static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount());
  });
}

std::unique_ptr<TRIFFchunk> LiesRiff(const uint8_t* daten, size_t groesse)
{
  size_t pos = 0;
  return Lies([&](char* ziel, size_t n) {
    n = std::min(n, groesse - pos);
    if (n) std::memcpy(ziel, daten + pos, n);
    pos += n;
    return n;
  });
}

std::unique_ptr<TWaveFile> LadeWaveFile(const std::string& pfad, TDateTime startzeit)
{
  std::ifstream in(pfad, std::ios::binary);
  if (!in)
    throw std::runtime_error(SprachtextMit(wDateiNichtOeffnen, {pfad, std::strerror(errno)}));
  auto chunk = LiesRiff(in);
  return std::make_unique<TWaveFile>(std::move(chunk), pfad, startzeit);
}
