// Multimedia containers: any bytes give a directory and documents that lie inside the
// container, or "not found"; nothing is read outside and no length from the file drives an
// allocation beyond the file's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/media_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalvora;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryContainer container(bytes);
  for (MediaKind kind : {MediaKind::Sound, MediaKind::Picture, MediaKind::Text}) {
    std::vector<MediaDirectoryEntry> entries;
    ReadMediaDirectory(container, kind, entries);
    for (size_t i = 0; i < entries.size() && i < 64; ++i) {
      const MediaDirectoryEntry& e = entries[i];
      if (kind == MediaKind::Sound) {
        SoundDocument s;
        if (ReadSoundDocument(container, e, true, s) && s.samples.size() > size) std::abort();
      } else if (kind == MediaKind::Picture) {
        PictureDocument p;
        if (ReadPictureDocument(container, e, p) && p.bitmap.size() > size) std::abort();
      } else {
        TextDocument t;
        ReadTextDocument(container, e, t);
      }
    }
  }
  return 0;
}
