#include <gtest/gtest.h>

#include "calendar/code_pages.h"
#include "dayview/sheet_texts.h"

namespace kalvora {
namespace {

TEST(SheetTexts, DayDigitsAreCentredByTheirWidths) {
  struct Case {
    int day, tens, tensX, units, unitsX;
  };
  for (const Case& c : {Case{7, -1, 0, 7, 47}, Case{17, 1, 30, 7, 64}, Case{1, -1, 0, 1, 55}, Case{20, 2, 20, 0, 73},
                        Case{31, 3, 31, 1, 78}}) {
    const DayDigitPlaces p = PlaceDayDigits(c.day);
    EXPECT_EQ(p.tens, c.tens) << c.day;
    if (c.tens >= 0) {
      EXPECT_EQ(p.tensX, c.tensX) << c.day;
    }
    EXPECT_EQ(p.units, c.units) << c.day;
    EXPECT_EQ(p.unitsX, c.unitsX) << c.day;
  }
}

TEST(SheetTexts, FeastNamesOfTwentySixOrMoreCharactersTakeTwoLines) {
  struct Case {
    const char* feast;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"", "", ""},
      {"Neujahr", "Neujahr", ""},
      {"Fest der Heiligen Familie", "Fest der Heiligen Familie", ""},   // 25: one line
      {"Fest der Heiligen Familien", "Fest der Heiligen", "Familien"},  // 26: split
      {"Allerheiligen und Allerseelen zusammen", "Allerheiligen und", "Allerseelen zusammen"},
      // The blank at position 26 is beyond the split range; the one at 10 is taken.
      {"Gedenktag Wiedervereinigung", "Gedenktag", "Wiedervereinigung"},
      // No blank among positions 2..25: the first line stays empty, no letter is lost.
      {"Donaudampfschifffahrtsgesellschaft", "", "Donaudampfschifffahrtsgesellsc"},
  };
  for (const Case& c : cases) {
    const FeastLines lines = SplitFeastLines(c.feast);
    EXPECT_EQ(lines.first, c.first) << c.feast;
    EXPECT_EQ(lines.second, c.second) << c.feast;
  }
}

TEST(SheetTexts, SayingNumbersFollowTheLeapYear) {
  EXPECT_EQ(SayingNumber(0, 1, 1), 1);
  EXPECT_EQ(SayingNumber(0, 2, 29), 60);  // its own saying
  EXPECT_EQ(SayingNumber(0, 3, 1), 61);   // the same in every year
  EXPECT_EQ(SayingNumber(8, 12, 31), 366 + 8 * 366);
  EXPECT_EQ(SayingNumber(9, 1, 1), 0);
  EXPECT_EQ(SayingNumber(-1, 1, 1), 0);
  EXPECT_EQ(SayingNumber(0, 13, 1), 0);
}

DayValues ValuesOf(int year, int month, int day) {
  DayValues v;
  v.currentDate = DateKey::FromYmd(year, month, day);
  ComputeDayValues(v, false);
  return v;
}

TEST(SheetTexts, FrontOfDayNamesTheDayAndColoursSundaysAndHolidays) {
  struct Case {
    int y, m, d;
    const char* weekday;
    const char* feast;
    bool red;
    const char* weekAndDay;
  };
  const Case cases[] = {
      {1994, 1, 1, "Samstag", "Neujahr", true, "52/1"},  // holiday on a Saturday
      {1994, 1, 2, "Sonntag", "", true, "1/2"},          // plain Sunday
      {1994, 1, 4, "Dienstag", "", false, "1/4"},
      {1994, 4, 5, "Dienstag", "", false, "14/95"},
  };
  for (const Case& c : cases) {
    const SheetFront f = FrontOfDay(ValuesOf(c.y, c.m, c.d), SheetOptions{});
    EXPECT_EQ(f.weekday, c.weekday) << c.d << "." << c.m;
    EXPECT_EQ(f.feast, c.feast) << c.d << "." << c.m;
    EXPECT_EQ(f.red, c.red) << c.d << "." << c.m;
    EXPECT_EQ(f.weekAndDay, c.weekAndDay) << c.d << "." << c.m;
    EXPECT_EQ(f.year, std::to_string(c.y));
  }
  const SheetFront f = FrontOfDay(ValuesOf(1994, 3, 5), SheetOptions{});
  EXPECT_EQ(f.month, Utf8ToAnsi("März"));
  EXPECT_FALSE(f.moonText.empty());
  EXPECT_FALSE(f.zodiacName.empty());
}

TEST(SheetTexts, BackOfDayWithoutSayingsKeepsTitleAndDate) {
  const SheetBack b = BackOfDay(ValuesOf(1994, 3, 5), 3, nullptr);
  EXPECT_EQ(b.saying.title, Utf8ToAnsi("Stilblüte des Tages:"));
  EXPECT_EQ(b.saying.text, "");
  EXPECT_EQ(b.saying.source, "");
  EXPECT_EQ(b.weekday, "Samstag");
  EXPECT_EQ(b.dateLine, Utf8ToAnsi("5. März 1994"));
}

TEST(SheetTexts, PictureNames) {
  EXPECT_EQ(DigitPictureName(7), "Bmp_Zif7");
  EXPECT_EQ(MoonPictureName(3), "Bmp_Mond3");
  EXPECT_EQ(ZodiacPictureName(4), "Bmp_Stern04");
  EXPECT_EQ(ZodiacPictureName(11), "Bmp_Stern11");
  EXPECT_EQ(SayingKindPictureName(0), "404");
  EXPECT_EQ(SayingKindPictureName(8), "412");
}

}  // namespace
}  // namespace kalvora
