#pragma once
// Reading the WAV recordings next to a log: the RIFF/WAVE reader and the loader that turns a
// file into a recording of the open log.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "wave.h"

// The message of a file that is no RIFF/WAVE file.
extern const char* const RiffUngueltig;

// A chunk that claims this many bytes or more ends reading; what was read stays.
constexpr uint32_t MaxChunkLaenge = 104857600;

// Reads a WAV file from its start: the "fmt " fields and of every sample frame of the "data"
// chunks its first byte. A truncated file or a lying chunk length keeps what arrived. Throws
// std::runtime_error(RiffUngueltig) when the file does not begin with "RIFF" .... "WAVE".
std::unique_ptr<TRIFFchunk> LiesRiff(std::istream& in);
std::unique_ptr<TRIFFchunk> LiesRiff(const uint8_t* daten, size_t groesse);

// Opens a WAV file and makes it a recording starting at `startzeit` (Startindex stays -1).
// Throws std::runtime_error when the file cannot be opened or is no RIFF/WAVE file.
std::unique_ptr<TWaveFile> LadeWaveFile(const std::string& pfad, TDateTime startzeit);
