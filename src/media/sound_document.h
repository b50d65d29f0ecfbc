// A sound document as the sound window plays it: the wave format, where its samples lie and
// its catalogue texts. Lengths are checked against the container before anything is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "almanac/media_container.h"

namespace kalvora {

// The 16-byte PCM wave format block of a RIFF WAVE file.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// False unless it is uncompressed PCM that an audio output can play: 1 to 8 channels of 8, 16
// or 32 bits, 1000 to 384000 samples per second, the block alignment matching.
bool ParseWaveFormat(std::string_view block, WaveFormat& format);

struct SoundHeader {
  WaveFormat format;
  bool playable = false;      // the format is one we can play
  uint64_t sampleOffset = 0;  // in the container
  uint32_t sampleLength = 0;  // the bytes that lie in the container, at most the stored L
  uint32_t storedLength = 0;  // L as stored
  bool hasCatalogue = false;  // title and description were found behind the samples
  std::string title;          // Windows-1252
  std::string description;
};

// Reads the header at a directory entry. False when not even the format block and the length
// lie in the container. Samples shorter than L are played as far as they go; a catalogue that
// does not fit leaves the texts empty.
bool ReadSoundHeader(const ContainerSource& container, const MediaDirectoryEntry& entry, SoundHeader& out);

}  // namespace kalvora
