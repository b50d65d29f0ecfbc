// Sound documents: any bytes give a header whose samples lie inside the container, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/media_index_build.h"
#include "media/sound_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalvora;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryContainer container(bytes);
  std::vector<MediaDirectoryEntry> entries;
  ReadMediaDirectory(container, MediaKind::Sound, entries);
  entries.push_back(MediaDirectoryEntry{"A01", 0, 0, 0});
  for (size_t i = 0; i < entries.size() && i < 64; ++i) {
    SoundHeader h;
    if (ReadSoundHeader(container, entries[i], h) && h.sampleOffset + h.sampleLength > size) std::abort();
    WaveFormat f;
    if (h.playable && !ParseWaveFormat(bytes.substr(entries[i].offset, 16), f)) std::abort();
  }
  // The index build reads the same catalogues.
  for (MediaKind kind : {MediaKind::Sound, MediaKind::Picture, MediaKind::Text}) MediaIndexEntriesOf(container, kind);
  return 0;
}
