/*
 * Checks the conversion between Windows-1252 byte strings and QString in both directions, first
 * byte by byte, then against known Unicode characters, and last for characters the code page
 * lacks.
 */
#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace kalvora {
namespace {

TEST(TextCodec, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(FromQt(ToQt(all)), all);
}

TEST(TextCodec, WindowsLettersMapToTheirUnicodeCharacters) {
  // "\xDF" and "e" are separate literals because e is a hex digit and would otherwise be read into
  // the escape.
  const struct {
    const char* w1252;
    const char16_t* unicode;
  } cases[] = {
      {"M\xFCller", u"M\u00FCller"},
      {"Stra\xDF"
       "e",
       u"Stra\u00DF"
       "e"},
      {"\x80 5", u"\u20AC 5"},
      {"\x84Zitat\x93", u"\u201EZitat\u201C"},
      {"\x8A\x9A\x9F", u"\u0160\u0161\u0178"},
      {"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToQt(c.w1252), QString::fromUtf16(c.unicode)) << c.w1252;
    EXPECT_EQ(FromQt(QString::fromUtf16(c.unicode)), c.w1252);
  }
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // U+1F600 takes two UTF-16 units but must give one question mark, not two.
  EXPECT_EQ(FromQt(QString::fromUtf16(u"a\u0411b\U0001F600c")), "a?b?c");
}

}  // namespace
}  // namespace kalvora
