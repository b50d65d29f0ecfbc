/*
 * Exercises the string helpers: replacing, splitting, padding, turning stored names round, and
 * converting numbers to text and to binary keys and back. The tables concentrate on limits: long
 * texts are cut to 255 characters, unreadable or out-of-range numbers become 0, and keys must sort
 * bytewise like their numbers. ReplaceAll, NextToken, TrimLeadingBlanks and PadRight change their
 * argument in place, so the tests hand them a variable and look at it afterwards.
 */
#include "calendar/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

std::string A(std::string_view utf8) { return Utf8ToAnsi(utf8); }

TEST(TextUtils, ReplaceAll) {
  struct Case {
    std::string text, search, replacement, result;
  };
  const Case cases[] = {
      {"a.b.c", ".", "ender", "aenderbenderc"},
      {"Neu#", "#", "mond", "Neumond"},
      {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
      {"abc", "", "x", "abc"},
      {"STRASSE", "SS", "\xDF",
       "STRA\xDF"
       "E"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceAll(text, c.search, c.replacement);
    EXPECT_EQ(text, c.result) << c.text;
  }
  // 200 dots would grow to 400 characters. The cut at the odd length 255 falls inside a pair, so
  // the result ends in a single a.
  std::string longText(200, '.');
  ReplaceAll(longText, ".", "ab");
  std::string expected;
  while (expected.size() < 255) expected += "ab";
  expected.resize(255);
  EXPECT_EQ(longText, expected);  // cut to 255 characters
}

TEST(TextUtils, NextTokenSplitsAStyleList) {
  // NextToken takes the token and its separator out of rest and drops the token's leading blanks,
  // so " 18" comes back as "18".
  std::string rest = "Times New Roman, 18,0";
  EXPECT_EQ(NextToken(rest, ','), "Times New Roman");
  EXPECT_EQ(NextToken(rest, ','), "18");
  EXPECT_EQ(NextToken(rest, ','), "0");
  EXPECT_EQ(rest, "");
  EXPECT_EQ(NextToken(rest, ','), "");
  EXPECT_EQ(NextToken(rest, ','), "");
  rest = "   ,x";
  EXPECT_EQ(NextToken(rest, ','), " ");  // a token of blanks keeps one blank
  EXPECT_EQ(NextToken(rest, ','), "x");
}

TEST(TextUtils, TrimAndPad) {
  std::string text = "   x ";
  TrimLeadingBlanks(text);
  EXPECT_EQ(text, "x ");
  text = "   ";
  TrimLeadingBlanks(text);
  EXPECT_EQ(text, " ");
  PadRight(text, 4);
  EXPECT_EQ(text, "    ");
  text = "abcdef";
  PadRight(text, 3);
  EXPECT_EQ(text, "abcdef");
}

TEST(TextUtils, DisplayName) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // The part after the first comma moves to the front, joined by a blank unless it ends in an
  // apostrophe or a hyphen. Later commas stay where they are: "a, b, c" becomes "b, c a".
  const Case cases[] = {
      {"Müller, Hans", "Hans Müller"},
      {"Berg, Anna von", "Anna von Berg"},
      {"Ville, d'", "d'Ville"},
      {"Hoff, Jean-", "Jean-Hoff"},
      {"Anna", "Anna"},
      {"Müller,Hans", "Hans Müller"},
      {"Müller,   ", "Müller"},
      {"a, b, c", "b, c a"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayName(A(c.stored)), A(c.shown)) << c.stored;
}

TEST(TextUtils, ParsingNumbers) {
  struct Case {
    const char* text;
    int32_t i32;
    int16_t i16;
    uint8_t byte;
  };
  // The narrow readers take just the first characters, five for 16 bits and three for a byte,
  // before they check the range. So 2147483648 fails as a 32-bit number but still reads as 21474
  // and 214.
  const Case cases[] = {
      {"0", 0, 0, 0},
      {"12", 12, 12, 12},
      {"12a", 0, 0, 0},
      {"123456", 123456, 12345, 123},
      {"-5", -5, -5, 0},
      {"+7", 7, 7, 7},
      {" 18", 18, 18, 18},
      {"18 ", 0, 0, 0},  // trailing blanks are not part of a number
      {"", 0, 0, 0},
      {"-", 0, 0, 0},
      {"256", 256, 256, 0},
      {"40000", 40000, 0, 0},
      {"2147483647", 2147483647, 21474, 214},
      {"2147483648", 0, 21474, 214},
      {"99999999999", 0, 0, 0},
      {"1e3", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt32(c.text), c.i32) << '"' << c.text << '"';
    EXPECT_EQ(TextToInt16(c.text), c.i16) << '"' << c.text << '"';
    EXPECT_EQ(TextToByte(c.text), c.byte) << '"' << c.text << '"';
  }
}

TEST(TextUtils, NumbersToText) {
  EXPECT_EQ(Int32ToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(Int16ToText(-32768), "-32768");
  EXPECT_EQ(Word16ToText(65535), "65535");
  EXPECT_EQ(ByteToText(7), "7");
  EXPECT_EQ(ZeroPadded(5, 2), "05");
  EXPECT_EQ(ZeroPadded(994, 4), "0994");
  EXPECT_EQ(ZeroPadded(12345, 4), "12345");
}

TEST(TextUtils, NumberKeys) {
  EXPECT_EQ(Word16Key(0x1234), "\x12\x34");
  EXPECT_EQ(KeyWord16("\x12\x34"), 0x1234);
  EXPECT_EQ(KeyWord16(Word16Key(65535)), 65535);
  // The key is two big-endian words, the quotient and remainder of a division by 65535, not 65536:
  // 65535 becomes 1 and 0, while 65534 becomes 0 and 0xFFFE.
  EXPECT_EQ(Int32Key(65535), std::string("\0\x01\0\0", 4));
  EXPECT_EQ(Int32Key(65534), std::string("\0\0\xFF\xFE", 4));
  EXPECT_EQ(Int32Key(-3), Int32Key(0));
  for (int32_t n : {0, 1, 65534, 65535, 65536, 1000000, 2147483647}) EXPECT_EQ(KeyInt32(Int32Key(n)), n) << n;
  // Keys of equal length sort like their numbers.
  const int32_t ordered[] = {0, 1, 255, 256, 65534, 65535, 65536, 131070, 16777216, 2147483647};
  for (std::size_t i = 1; i < std::size(ordered); ++i)
    EXPECT_LT(Int32Key(ordered[i - 1]), Int32Key(ordered[i])) << ordered[i];
  // Damaged keys stay in range.
  EXPECT_EQ(KeyInt32("\xFF\xFF\xFF\xFF"), 2147483647);
  // A short key counts as if filled up with zero bytes: 01 00 00 00 has the high word 256, which
  // is multiplied by 65535.
  EXPECT_EQ(KeyInt32("\x01"), 65535 * 256);
}

TEST(TextUtils, ToZeroTerminatedIsBounded) {
  EXPECT_STREQ(ToZeroTerminated("abc"), "abc");
  EXPECT_EQ(std::strlen(ToZeroTerminated(std::string(400, 'x'))), 255u);
  EXPECT_EQ(Max(-3, 2), 2);
}

}  // namespace
}  // namespace kalvora
