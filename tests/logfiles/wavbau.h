#pragma once
// Builds WAV files byte by byte for the tests, including broken ones.

#include <cstdint>
#include <string>
#include <vector>

namespace wavbau {

inline void Wort(std::string& s, uint32_t v, int bytes)
{
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A chunk: id, the length it claims, and the bytes that follow (which may be fewer).
inline std::string Chunk(const std::string& id, const std::string& daten, int64_t laenge = -1)
{
  std::string s = id;
  Wort(s, laenge < 0 ? static_cast<uint32_t>(daten.size()) : static_cast<uint32_t>(laenge), 4);
  return s + daten;
}

inline std::string Fmt(int kanaele, uint32_t rate, int bits, int formatcode = 1)
{
  std::string d;
  Wort(d, static_cast<uint32_t>(formatcode), 2);
  Wort(d, static_cast<uint32_t>(kanaele), 2);
  Wort(d, rate, 4);
  Wort(d, rate * static_cast<uint32_t>(kanaele * bits / 8), 4);
  Wort(d, static_cast<uint32_t>(kanaele * bits / 8), 2);
  Wort(d, static_cast<uint32_t>(bits), 2);
  return Chunk("fmt ", d);
}

inline std::string Riff(const std::string& chunks, const char* art = "RIFF")
{
  std::string s = art;
  Wort(s, static_cast<uint32_t>(chunks.size() + 4), 4);
  return s + "WAVE" + chunks;
}

inline std::string Bytes(const std::vector<uint8_t>& v)
{
  return std::string(v.begin(), v.end());
}

// 8-bit mono PCM.
inline std::string Mono8(uint32_t rate, const std::vector<uint8_t>& samples)
{
  return Riff(Fmt(1, rate, 8) + Chunk("data", Bytes(samples)));
}

}  // namespace wavbau
