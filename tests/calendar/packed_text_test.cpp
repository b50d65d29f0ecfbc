#include "calendar/packed_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// The default table begins " enirstahdulcgm".
TEST(PackedText, Unpack) {
  const UnpackTable& t = DefaultUnpackTable();
  struct Case {
    std::string packed;
    std::string text;
  };
  const Case cases[] = {
      {"", ""},
      {Bytes({0x10}), "e"},  // the filler is dropped
      {Bytes({0x01}), " e"},
      {Bytes({0xF4, 0x10}), "A"},  // escape of 0x41, then the filler
      {Bytes({0x12, 0x3F, 0xC3, 0x40}), "eni\xC3r"},
      {Bytes({0xF4, 0x1F}), "A"},  // damaged: cut off inside an escape
      {Bytes({0xF4}), ""},
      {std::string(128, '\x11'), std::string(255, 'e')},  // cut to 255 characters
  };
  for (const Case& c : cases) EXPECT_EQ(UnpackText(c.packed, t), c.text);
}

// Unpacking and converting in one pass must come to the same as converting the unpacked text:
// every packed text of one and two bytes and longer ones with escapes across byte borders, with
// the DOS table and with a map that sends everything to the filler (the filler test looks at the
// character before it was mapped).
TEST(PackedText, UnpackMappedIsTheUnpackedTextMapped) {
  const UnpackTable& t = DefaultUnpackTable();
  std::array<char, 256> blanks{};
  blanks.fill(' ');
  std::vector<std::string> packed;
  for (int a = 0; a < 256; ++a) {
    packed.push_back(Bytes({a}));
    for (int b = 0; b < 256; ++b) packed.push_back(Bytes({a, b}));
  }
  packed.push_back(Bytes({0x1F, 0x84, 0x2F, 0x94, 0xF8, 0x1F, 0x20}));
  packed.push_back(std::string(200, '\xF8'));
  for (const std::array<char, 256>* map : {&OemToAnsiMap(), static_cast<const std::array<char, 256>*>(&blanks)}) {
    for (const std::string& p : packed) {
      std::string expected = UnpackText(p, t);
      for (char& c : expected) c = (*map)[static_cast<unsigned char>(c)];
      ASSERT_EQ(UnpackMappedText(p, t, *map), expected) << testing::PrintToString(p);
    }
  }
}

TEST(PackedText, TheCurrentTableIsSettable) {
  UnpackTable table = DefaultUnpackTable();
  table[1] = 'Q';
  SetUnpackTable(table);
  EXPECT_EQ(UnpackText(Bytes({0x10})), "Q");
  SetUnpackTable(DefaultUnpackTable());
  EXPECT_EQ(UnpackText(Bytes({0x10})), std::string(1, DefaultUnpackTable()[1]));
}

TEST(PackedText, PackRoundTrips) {
  const UnpackTable& t = DefaultUnpackTable();
  const std::string texts[] = {
      "",
      "e",
      "Ae",
      "Der Rhein",
      Utf8ToAnsi("Müller, Hans-Jürgen"),
      "x y",
      std::string("\0\xFF\x0F", 3),
      std::string(255, 'e'),
      std::string(170, 'Z'),
      "odd ends ",  // odd length: the filler keeps the final blank
  };
  for (const std::string& text : texts) {
    std::string packed;
    ASSERT_TRUE(PackText(text, t, packed)) << text;
    EXPECT_EQ(UnpackText(packed, t), text);
  }
}

TEST(PackedText, PackRefusesWhatWouldNotComeBack) {
  std::string packed;
  EXPECT_FALSE(PackText("end ", DefaultUnpackTable(), packed));                 // even length, ends in the filler
  EXPECT_FALSE(PackText(std::string(171, 'Z'), DefaultUnpackTable(), packed));  // 257 bytes
  EXPECT_FALSE(PackText(std::string(257, 'e'), DefaultUnpackTable(), packed));  // 129 bytes, too long
}

}  // namespace
}  // namespace kalvora
