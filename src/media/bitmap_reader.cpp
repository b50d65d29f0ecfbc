/*
 * Turns an uncompressed bitmap, in a container or in memory, into an image with its top row first,
 * and finds the texts stored behind it. The container overload of ReadBitmap does the decoding: it
 * settles all sizes from the header before it reads the table and rows. It does not look for "BM"
 * itself; the in-memory overload and ReadPictureHeader check that and take the size from the
 * file's own header.
 */
#include "media/bitmap_reader.h"

#include "almanac/field_codec.h"

namespace kalvora {

uint32_t BitmapImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  if (!Indexed()) return i < colours.size() ? colours[i] : 0;
  const uint8_t index = i < indexes.size() ? indexes[i] : 0;
  // The palette is shorter than 2^bits when the header gives fewer used colours, so an index can
  // lie past its end; such a pixel is black.
  return index < palette.size() ? palette[index] : 0;
}

bool ReadBitmap(const ContainerSource& c, uint64_t offset, uint32_t limit, BitmapImage& out) {
  out = BitmapImage{};
  std::string info;
  // The information header: 40 bytes from offset 14.
  if (limit < 54 || !c.ReadAt(offset + 14, 40, info)) return false;
  const uint32_t header_size = static_cast<uint32_t>(LongAt(info, 0));
  const int32_t width = LongAt(info, 4);
  const int32_t stored_height = LongAt(info, 8);
  const uint16_t bits = WordAt(info, 14);
  const uint32_t compression = static_cast<uint32_t>(LongAt(info, 16));
  const uint32_t used = static_cast<uint32_t>(LongAt(info, 32));
  if (header_size != 40) return false;
  // Run-length or bit-field pictures would be read as plain rows and show garbage.
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // A negative height is a picture stored top row first.
  const bool top_down = stored_height < 0;
  // Widened before negating, because -2^31 has no positive counterpart in 32 bits.
  const int64_t height = top_down ? -int64_t{stored_height} : stored_height;
  if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxBitmapPixels) return false;

  // The colour table holds all 2^bits entries and the rows follow right behind it.
  const uint64_t table_entries = bits <= 8 ? (uint64_t{1} << bits) : 0;
  // With a 40-byte header, bit-field pictures keep three 4-byte masks before the rows. 8 bits give
  // 54 + 1024 = 1078, bit fields 54 + 12 = 66.
  const uint64_t table_end = 54 + 4 * table_entries + (compression == 3 ? 12 : 0);
  // Stored rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, (120 +
  // 31) / 32 = 4 groups, 16 bytes.
  const uint64_t row = (uint64_t(width) * bits + 31) / 32 * 4;
  const uint64_t image = row * uint64_t(height);
  if (table_end + image > limit || offset + limit > c.size()) return false;

  std::string table, rows;
  if (!c.ReadAt(offset + 54, static_cast<size_t>(table_end - 54), table)) return false;
  if (!c.ReadAt(offset + table_end, static_cast<size_t>(image), rows)) return false;

  out.width = width;
  out.height = static_cast<int>(height);
  out.bitsPerPixel = bits;
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // Rows stored bottom first are turned over here: of 3 rows, y = 0 takes stored row 2.
  auto source_row = [&](size_t y) { return rows.data() + (top_down ? y : h - 1 - y) * row; };
  if (bits <= 8) {
    // Zero used colours means the full table. A larger count is cut to the table, which keeps the
    // loop inside the bytes read.
    const uint64_t count = used == 0 || used > table_entries ? table_entries : used;
    for (uint64_t i = 0; i < count; ++i) {
      const auto* e = reinterpret_cast<const uint8_t*>(table.data() + 4 * i);
      out.palette.push_back(uint32_t{e[2]} << 16 | uint32_t{e[1]} << 8 | e[0]);
    }
    out.indexes.resize(w * h);
    const unsigned per_byte = 8u / bits, mask = (1u << bits) - 1;
    for (size_t y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const uint8_t*>(source_row(y));
      uint8_t* dst = out.indexes.data() + y * w;
      for (size_t x = 0; x < w; ++x) {
        const unsigned byte = src[x / per_byte];
        // The leftmost pixel sits in the highest bits. With 4 bits, x = 2 shifts byte 1 by 4 and x
        // = 3 shifts it by 0.
        const unsigned shift = 8u - bits * (1u + static_cast<unsigned>(x % per_byte));
        dst[x] = static_cast<uint8_t>((byte >> shift) & mask);
      }
    }
  } else {
    out.colours.resize(w * h);
    // Three or four bytes per pixel; the fourth is skipped.
    const size_t step = bits / 8;
    for (size_t y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const uint8_t*>(source_row(y));
      uint32_t* dst = out.colours.data() + y * w;
      // Bit-field pictures of 32 bits are read in the usual byte order, blue first.
      for (size_t x = 0; x < w; ++x, src += step) dst[x] = uint32_t{src[2]} << 16 | uint32_t{src[1]} << 8 | src[0];
    }
  }
  return true;
}

bool ReadBitmap(std::string_view file, BitmapImage& out) {
  MemoryContainer c(file);
  std::string head;
  if (!c.ReadAt(0, 6, head) || head.compare(0, 2, "BM") != 0) {
    out = BitmapImage{};
    return false;
  }
  return ReadBitmap(c, 0, static_cast<uint32_t>(LongAt(head, 2)), out);
}

bool ReadPictureHeader(const ContainerSource& c, const MediaDirectoryEntry& entry, PictureHeader& out) {
  out = PictureHeader{};
  std::string head;
  if (!c.ReadAt(entry.offset, 6, head) || head.compare(0, 2, "BM") != 0) return false;
  out.offset = entry.offset;
  out.size = static_cast<uint32_t>(LongAt(head, 2));
  // Only the size is checked here, so a picture that ReadBitmap refuses can still have a header
  // and texts.
  if (out.size < 6 || out.offset + out.size > c.size()) return false;
  out.hasCatalogue = ReadCatalogueHead(c, out.offset + out.size, out.title, out.description);
  return true;
}

}  // namespace kalvora
