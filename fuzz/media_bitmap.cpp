// Picture documents: any bytes give a picture whose pixels were all read from inside the
// bitmap, or no picture; no header value drives an allocation beyond the picture limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/bitmap_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalvora;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryContainer container(bytes);
  BitmapImage image;
  // As the picture window reads it: the stored size as the limit, and the whole input.
  for (uint32_t limit : {static_cast<uint32_t>(size), 0xFFFFFFFFu}) {
    if (ReadBitmap(container, 0, limit, image)) {
      const uint64_t pixels = uint64_t(image.width) * uint64_t(image.height);
      if (pixels > kMaxBitmapPixels || pixels > uint64_t{size} * 8) std::abort();
      if (image.Indexed() ? image.indexes.size() != pixels : image.colours.size() != pixels) std::abort();
      if (image.palette.size() > 256) std::abort();
      (void)image.Pixel(image.width - 1, image.height - 1);
    }
  }
  ReadBitmap(bytes, image);
  MediaDirectoryEntry entry{"P01", 0, 0, 0};
  PictureHeader header;
  if (ReadPictureHeader(container, entry, header) && header.offset + header.size > size) std::abort();
  return 0;
}
