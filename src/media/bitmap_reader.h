// Picture documents: a bitmap file (header, colour table, rows) turned into an image of our
// own. Every size in the header is checked against the document before anything is read or
// allocated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/media_container.h"

namespace kalvora {

// Pixels top row first. Pictures of 1, 4 or 8 bits keep their colour indexes and palette
// (the palette has one entry per colour used); 24- and 32-bit pictures have colours only.
struct BitmapImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  std::vector<uint8_t> indexes;   // width × height, pictures of up to 8 bits
  std::vector<uint32_t> colours;  // width × height 0xRRGGBB, pictures of 24 and 32 bits
  bool Indexed() const { return bitsPerPixel <= 8; }
  uint32_t Pixel(int x, int y) const;  // 0xRRGGBB
};

// The largest picture we show: a hostile header cannot make us allocate more than this.
inline constexpr uint64_t kMaxBitmapPixels = 4096u * 4096u;

// Reads the bitmap file that starts at `offset`; `limit` is its stored size S (counted from
// "BM"). False when it is not an uncompressed bitmap of 1, 4, 8, 24 or 32 bits whose rows lie
// wholly inside both the size S and the container.
bool ReadBitmap(const ContainerSource& container, uint64_t offset, uint32_t limit, BitmapImage& out);

// The same for a bitmap file held in memory.
bool ReadBitmap(std::string_view file, BitmapImage& out);

struct PictureHeader {
  uint64_t offset = 0;  // of the "BM"
  uint32_t size = 0;    // S
  bool hasCatalogue = false;
  std::string title;
  std::string description;
};

// "BM", the file size and the texts behind it, at a directory entry.
bool ReadPictureHeader(const ContainerSource& container, const MediaDirectoryEntry& entry, PictureHeader& out);

}  // namespace kalvora
