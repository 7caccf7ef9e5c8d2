#pragma once
// An audio recording of the open log: the decoded WAV data and its loudness envelope.
// Reading the file is the log files' work; this is the data the viewer keeps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "typen.h"

// The decoded content of one WAV file.
struct TRIFFchunk {
  int32_t Formatcode = 0;  // of the "fmt " chunk, stored as read
  int32_t Kanalzahl = 0;
  int32_t Bits = 0;
  int32_t Abtastrate = 0;  // samples per second
  std::vector<uint8_t> Samples;  // one value 0..255 per frame: the frame's first byte
};

class TWaveFile {
 public:
  // Takes the decoded data, computes Endzeit and Pegel; Startindex stays -1.
  TWaveFile(std::unique_ptr<TRIFFchunk> chunk, const std::string& dateiname, TDateTime startzeit);

  std::unique_ptr<TRIFFchunk> Chunk;
  std::vector<double> Pegel;  // loudness per 10-ms block, 0..1
  TDateTime Startzeit = 0;
  TDateTime Endzeit = 0;
  TRect Rechteck = LeeresRechteck;  // where the band was last drawn
  int32_t Startindex = -1;          // log row where the recording starts
  std::string Dateiname;            // full path

  int32_t Bloecke() const { return static_cast<int32_t>(Pegel.size()); }
};

// The loudness envelope: per 10-ms block the root of the summed squared deviations from the
// block's mean, divided by the block's length; normalised by the largest block (at least 0.1).
std::vector<double> BerechnePegel(const TRIFFchunk& c);
