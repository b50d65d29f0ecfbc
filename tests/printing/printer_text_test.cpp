/*
 * Checks the text rules behind the printer choice and the print dialogs: how a printer is kept as
 * one line of text, which numbers an edit field takes, and how a style is put into words. They are
 * plain functions, so no test needs a canvas or a printer.
 */
#include "printing/printer_text.h"

#include <gtest/gtest.h>

#include "printing/dialog_rules.h"

namespace kalvora {
namespace {

// Missing parts come back empty instead of failing, and Complete tells whether a printer can be
// made of them. A joined text that is too long is cut to kDeviceTextLength.
TEST(PrinterText, TheRememberedTextSplitsAndJoinsAtItsCommas) {
  const std::pair<const char*, PrinterId> cases[] = {
      {"Laser im Flur,CUPS,laser_flur", {"Laser im Flur", "CUPS", "laser_flur"}},
      {"PDF-Datei, PDF, FILE:", {"PDF-Datei", "PDF", "FILE:"}},  // blanks after a comma skipped
      {"Nur,zwei", {"Nur", "zwei", ""}},
      {"", {"", "", ""}},
      // A port may hold commas of its own; only the first two commas split.
      {"Datei,PDF,/tmp/a,b.pdf", {"Datei", "PDF", "/tmp/a,b.pdf"}},
  };
  for (const auto& [text, id] : cases) EXPECT_EQ(ParseDeviceText(text), id) << text;
  EXPECT_FALSE(ParseDeviceText("Nur,zwei").Complete());
  EXPECT_EQ(DeviceText({"Laser", "CUPS", "laser"}), "Laser,CUPS,laser");
  EXPECT_EQ(DeviceText({std::string(200, 'x'), "CUPS", "q"}).size(), kDeviceTextLength);
  EXPECT_EQ(PrinterLine({"Laser", "CUPS", "laser"}), "Laser an laser");
}

// Single characters are filtered more loosely than the whole text: "1-2" passes key by key but is
// no number. The length limit follows the digits of the maximum, 3 for 999 and 5 for 32767.
TEST(DialogRules, NumberEditsTakeANumberOfTheirRange) {
  const NumberRange pages = PageEditRange(0);
  EXPECT_EQ(pages.maximum, 32767);
  EXPECT_EQ(PageEditRange(12).maximum, 12);
  EXPECT_EQ(NumberInRange(" 12 ", pages), 12);
  EXPECT_EQ(NumberInRange("+1'000", pages), 1000);
  EXPECT_EQ(NumberInRange("0", pages), std::nullopt);
  EXPECT_EQ(NumberInRange("-3", pages), std::nullopt);
  EXPECT_EQ(NumberInRange("1-2", pages), std::nullopt);
  EXPECT_EQ(NumberInRange("", pages), std::nullopt);
  EXPECT_EQ(NumberInRange("99999999999", pages), std::nullopt);
  EXPECT_EQ(RangeMessage(kCopiesRange), "Wert nicht im Bereich (1-999).");
  EXPECT_EQ(EditLengthLimit(kCopiesRange), 3);
  EXPECT_EQ(EditLengthLimit(pages), 5);
  EXPECT_EQ(EditLengthLimit(pages, true), 0);
  for (char c : std::string("0123456789 '+-")) EXPECT_TRUE(AcceptsNumberCharacter(c)) << c;
  for (char c : std::string("a.,x")) EXPECT_FALSE(AcceptsNumberCharacter(c)) << c;
}

TEST(DialogRules, StyleTexts) {
  PrintFontStyle style{"Arial", 15, 12, 1, 0, 1, 0, 30, 5};
  EXPECT_EQ(AttributesText(style), "Fett, Unterstrichen");
  EXPECT_EQ(AttributesText(PrintFontStyle{}), "Normal");
  EXPECT_EQ(SpacingText(style), "Z: 0 mm / V: 3 mm / N: 0.5 mm");
  EXPECT_EQ(ColorName(0), "Schwarz");
  EXPECT_EQ(ColorName(15), "Wei\xDF");
  EXPECT_EQ(ColorName(16), "");
  // A face matches by its beginning, whatever the case. An unknown face falls back to the first
  // entry, and only an empty list gives -1.
  EXPECT_EQ(FaceIndex({"Arial", "Times New Roman"}, "TIMES"), 1);
  EXPECT_EQ(FaceIndex({"Arial", "Times New Roman"}, "Garamond"), 0);
  EXPECT_EQ(FaceIndex({}, "Arial"), -1);
}

}  // namespace
}  // namespace kalvora
