#include "calendar/code_pages.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

TEST(CodePages, GermanLettersFromDos) {
  // ä ö ü Ä Ö Ü ß é in CP850, and the same letters in Windows-1252.
  EXPECT_EQ(OemToAnsiText("\x84\x94\x81\x8E\x99\x9A\xE1\x82"), "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE9");
  EXPECT_EQ(OemToAnsiText("Stra\xE1"
                          "e"),
            "Stra\xDF"
            "e");
  EXPECT_EQ(OemToAnsiText("\x9C\xF8\xFD"), "\xA3\xB0\xB2");  // £ ° ²
  // Picture characters have no Windows-1252 form; they become ASCII and keep the length.
  EXPECT_EQ(OemToAnsiText("\xC4\xB3\xDA\xDB"), "-|+#");
}

// Every DOS character that Windows-1252 also has survives the way there and back.
TEST(CodePages, DosRoundTrip) {
  const std::string pictures =
      "\xB0\xB1\xB2\xB3\xB4\xB9\xBA\xBB\xBC\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC8\xC9\xCA\xCB\xCC\xCD"
      "\xCE\xD5\xD9\xDA\xDB\xDC\xDF\xF2\xFE";
  for (int c = 0; c < 256; ++c) {
    const std::string oem(1, static_cast<char>(c));
    const std::string ansi = OemToAnsiText(oem);
    if (pictures.find(static_cast<char>(c)) != std::string::npos) {
      EXPECT_NE(std::string("-|+#i").find(ansi[0]), std::string::npos) << c;
      continue;
    }
    bool exact = false;
    EXPECT_EQ(AnsiToOemText(ansi, &exact), oem) << c;
    EXPECT_TRUE(exact) << c;
  }
}

TEST(CodePages, AnsiToOemMarksWhatDosLacks) {
  bool exact = true;
  EXPECT_EQ(AnsiToOemText("\x80"
                          "5",
                          &exact),
            "?5");  // the euro sign
  EXPECT_FALSE(exact);
  EXPECT_EQ(AnsiToOemText("M\xFC"
                          "nchen",
                          &exact),
            "M\x81nchen");
  EXPECT_TRUE(exact);
}

TEST(CodePages, Utf8) {
  bool exact = false;
  EXPECT_EQ(Utf8ToAnsi("März €", &exact), "M\xE4rz \x80");
  EXPECT_TRUE(exact);
  EXPECT_EQ(Utf8ToAnsi("\xE2\x80\xA0 Tod \xCE\xA9", &exact), "\x86 Tod ?");  // † is in 1252, Ω not
  EXPECT_FALSE(exact);
  EXPECT_EQ(Utf8ToAnsi("a\xC3", &exact), "a?");  // cut-off sequence
  EXPECT_FALSE(exact);
  EXPECT_EQ(Utf8ToAnsi("\xC0\x80", &exact), "??");  // overlong form
  for (int c = 0; c < 256; ++c) {
    const std::string ansi(1, static_cast<char>(c));
    EXPECT_TRUE(IsValidUtf8(AnsiToUtf8(ansi))) << c;
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi), &exact), ansi) << c;
    EXPECT_TRUE(exact) << c;
  }
  EXPECT_FALSE(IsValidUtf8("M\xE4rz"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_TRUE(IsValidUtf8("März"));
}

}  // namespace
}  // namespace kalvora
