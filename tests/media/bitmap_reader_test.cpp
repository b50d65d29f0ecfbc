/*
 * Builds small bitmap files in memory, reads them back and compares sizes, palettes and pixels
 * with what went in. The malformed cases start from one good file and overwrite a single header
 * field, so each refusal can be traced to that field. A last test places a bitmap in a container
 * and follows the directory entry to the picture header and on to the image.
 */
#include <gtest/gtest.h>

#include "almanac/field_codec.h"
#include "media/bitmap_reader.h"
#include "media_fixture.h"

namespace kalvora {
namespace {

using testing::BitmapFile;

TEST(BitmapReader, ReadsRowsAndPalettesOfEveryDepth) {
  // 3 × 2 pixels: rows are padded to 4 bytes and stored bottom row first.
  const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // Colour indexes, top row first: 1 2 3 above 3 0 1.
  const std::vector<uint32_t> pixels = {1, 2, 3, 3, 0, 1};
  for (int bits : {1, 4, 8}) {
    std::vector<uint32_t> p = pixels;
    // An index must fit its bit depth, because the builder shifts it into place without masking.
    // With one bit the list becomes 1 0 1, 1 0 1.
    if (bits == 1)
      for (uint32_t& v : p) v &= 1;
    BitmapImage img;
    ASSERT_TRUE(ReadBitmap(BitmapFile(3, 2, bits, palette, p), img)) << bits;
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.palette.size(), size_t{1} << bits) << "0 colours used means all of them";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(img.Pixel(i % 3, i / 3), palette[p[static_cast<size_t>(i)]]) << bits << i;
  }
  BitmapImage img;
  ASSERT_TRUE(ReadBitmap(BitmapFile(2, 1, 24, {}, {0x123456, 0xABCDEF}), img));
  EXPECT_FALSE(img.Indexed());
  EXPECT_EQ(img.Pixel(0, 0), 0x123456u);
  EXPECT_EQ(img.Pixel(1, 0), 0xABCDEFu);
  // The file still carries all 16 table entries of a 4-bit picture; only the count in the header
  // says 3.
  ASSERT_TRUE(ReadBitmap(BitmapFile(1, 1, 4, palette, {2}, 3), img));
  EXPECT_EQ(img.palette.size(), 3u) << "colours used";
}

TEST(BitmapReader, HostileHeadersAreRefused) {
  // 54 header bytes, 1024 of colour table and four rows of 4 bytes make 1094 bytes.
  const std::string good = BitmapFile(4, 4, 8, {0xFFFFFF}, std::vector<uint32_t>(16, 0));
  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
    // Set for 16-bit fields: a 32-bit write at 28 would also overwrite the compression field at
    // 30.
    bool word;
  };
  const Case cases[] = {
      {"width 0", 18, 0, false},
      {"negative width", 18, -4, false},
      {"huge width", 18, 0x7FFFFFFF, false},
      {"huge height", 22, 0x40000000, false},
      {"16 bits", 28, 16, true},
      {"0 bits", 28, 0, true},
      {"run-length compressed", 30, 1, false},
      {"other header size", 14, 12, false},
      {"rows beyond the stored size", 2, 54 + 1024 + 10, false},
      {"stored size beyond the container", 2, 100000, false},
      {"more colours than the table", 46, 100000, false},
  };
  for (const Case& c : cases) {
    std::string b = good;
    if (c.word)
      PutWordAt(b, c.offset, static_cast<uint16_t>(c.value));
    else
      PutLongAt(b, c.offset, c.value);
    BitmapImage img;
    const bool ok = ReadBitmap(b, img);
    // The one case that is still read: the count is limited to the 256 entries of an 8-bit table.
    if (std::string(c.what) == "more colours than the table") {
      ASSERT_TRUE(ok) << "the count is cut to the table";
      EXPECT_EQ(img.palette.size(), 256u);
    } else {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_EQ(img.width, 0) << c.what;
    }
  }
  BitmapImage img;
  EXPECT_FALSE(ReadBitmap(good.substr(0, 60), img)) << "cut inside the colour table";
  EXPECT_FALSE(ReadBitmap("BM", img));
  // A top-down picture (negative height) is read with its first row on top.
  std::string top = BitmapFile(1, 2, 8, {0, 0xFFFFFF}, {0, 1});
  // The builder stored index 1 first, as the bottom row. With height -2 that first stored row
  // becomes the top one, so white is expected at (0, 0).
  PutLongAt(top, 22, -2);
  ASSERT_TRUE(ReadBitmap(top, img));
  EXPECT_EQ(img.Pixel(0, 0), 0xFFFFFFu);
}

TEST(PictureHeader, SizeAndTextsAtTheEntry) {
  const std::string bmp = BitmapFile(1, 1, 1, {}, {0});
  const std::string c = testing::Container(1, {{"P01", bmp, "Flagge", "Unter dem Bild", {"FFlagge"}}});
  MemoryContainer mc(c);
  std::vector<MediaDirectoryEntry> entries;
  ASSERT_TRUE(ReadMediaDirectory(mc, MediaKind::Picture, entries));
  PictureHeader h;
  ASSERT_TRUE(ReadPictureHeader(mc, entries[0], h));
  EXPECT_EQ(h.size, bmp.size());
  EXPECT_EQ(h.title, "Flagge");
  EXPECT_EQ(h.description, "Unter dem Bild");
  BitmapImage img;
  // Offset and size from the header must frame the bitmap exactly inside the container.
  EXPECT_TRUE(ReadBitmap(mc, h.offset, h.size, img));
}

}  // namespace
}  // namespace kalvora
