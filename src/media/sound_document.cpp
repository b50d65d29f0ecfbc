/*
 * Reads the fixed 20 bytes before the samples, works out how many samples are really there and
 * fetches the texts behind them. A format that cannot be played only clears the playable flag; the
 * header still counts as read.
 */
#include "media/sound_document.h"

#include "almanac/field_codec.h"

namespace kalvora {

bool ParseWaveFormat(std::string_view b, WaveFormat& f) {
  f = WaveFormat{};
  if (b.size() < 16) return false;
  FieldReader in(b);
  f.formatTag = in.Word();
  f.channels = in.Word();
  f.samplesPerSecond = static_cast<uint32_t>(in.Long());
  f.averageBytesPerSecond = static_cast<uint32_t>(in.Long());
  f.blockAlign = in.Word();
  f.bitsPerSample = in.Word();
  if (f.formatTag != 1 || f.channels < 1 || f.channels > 8) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 32) return false;
  if (f.samplesPerSecond < 1000 || f.samplesPerSecond > 384000) return false;
  // Two channels of 16 bits need a block of 2 * 16 / 8 = 4 bytes.
  return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

bool ReadSoundHeader(const ContainerSource& c, const MediaDirectoryEntry& entry, SoundHeader& out) {
  out = SoundHeader{};
  std::string head;
  if (!c.ReadAt(entry.offset, 20, head)) return false;
  out.playable = ParseWaveFormat(std::string_view(head).substr(0, 16), out.format);
  out.storedLength = static_cast<uint32_t>(LongAt(head, 16));
  out.sampleOffset = uint64_t{entry.offset} + 20;
  // Cannot wrap below zero, since the 20 bytes before the samples were just read.
  const uint64_t available = c.size() - out.sampleOffset;
  out.sampleLength = out.storedLength <= available ? out.storedLength : static_cast<uint32_t>(available);
  // The texts follow the full stored length, so cut-off samples leave none to read.
  if (out.sampleLength < out.storedLength) return true;
  out.hasCatalogue = ReadCatalogueHead(c, out.sampleOffset + out.sampleLength, out.title, out.description);
  return true;
}

}  // namespace kalvora
