#include "calendar/calendar_texts.h"

#include <gtest/gtest.h>

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

DateKey D(int year, int month, int day) { return DateKey::FromYmd(year, month, day); }
std::string A(std::string_view utf8) { return Utf8ToAnsi(utf8); }

TEST(CalendarTexts, Names) {
  EXPECT_EQ(WeekdayName(WeekdayOf(DayNumberOf(D(2000, 1, 1)))), "Samstag");
  EXPECT_EQ(WeekdayName(6), "Freitag");
  EXPECT_EQ(WeekdayName(7), "");
  EXPECT_EQ(MonthName(3, false), A("März"));
  EXPECT_EQ(MonthName(3, true), A("Mär."));
  EXPECT_EQ(MonthName(5, true), "Mai");
  EXPECT_EQ(MonthName(12, true), "Dez.");
  EXPECT_EQ(MonthName(0, false), "");
  EXPECT_EQ(MonthName(13, true), "");
}

TEST(CalendarTexts, DateTexts) {
  struct Case {
    DateKey key;
    std::string day, year, shortText, longText, longAbbreviated;
  };
  const Case cases[] = {
      {D(1994, 3, 5), "5", "1994", "05.03.1994", A("5. März 1994"), A("5. Mär. 1994")},
      {D(1994, 11, 17), "17", "1994", "17.11.1994", "17. November 1994", "17. Nov. 1994"},
      {D(1994, 5, 0), "0", "1994", "00.05.1994", "Mai 1994", "Mai 1994"},
      {D(1994, 0, 0), "0", "1994", "00.00.1994", "1994", "1994"},
      {D(1500, 0, 0), "0", "1500", "00.00.1500", "1500", "1500"},
      {D(800, 0, 0), "0", "0800", "00.00.0800", "um 800", "um 800"},
      {D(800, 6, 2), "2", "0800", "02.06.0800", "2. Juni 800", "2. Jun. 800"},
      {D(0, 0, 0), "0", "0000", "00.00.0000", "", ""},
      {DateKey{}, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayText(c.key), c.day) << c.shortText;
    EXPECT_EQ(YearText(c.key), c.year) << c.shortText;
    EXPECT_EQ(ShortDateText(c.key), c.shortText);
    EXPECT_EQ(LongDateText(c.key, false), c.longText) << c.shortText;
    EXPECT_EQ(LongDateText(c.key, true), c.longAbbreviated) << c.shortText;
  }
}

TEST(CalendarTexts, WeekNumbers) {
  struct Case {
    DateKey key;
    bool monday;
    int week;
  };
  const Case cases[] = {
      {D(2005, 1, 1), true, 53},                                  // a Saturday
      {D(2003, 12, 31), true, 1},                                 // a Wednesday
      {D(2008, 12, 29), true, 1},   {D(1984, 12, 31), true, 53},  // differs from ISO 8601 (week 1)
      {D(2004, 1, 1), true, 1},     {D(2004, 12, 31), true, 53}, {D(1994, 1, 2), false, 1},  // a Sunday
      {D(1994, 1, 1), false, 52},                                                            // a Saturday
      {D(1994, 12, 31), false, 52},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeekNumber(c.key, c.monday), c.week) << ShortDateText(c.key) << " monday " << c.monday;
  EXPECT_EQ(WeekNumberText(D(2005, 1, 1), true), "53");
  EXPECT_EQ(WeekNumberText(DateKey{}, true), "");
}

// Monday weeks agree with ISO 8601 except on 31 December of a leap year that began on a
// Sunday. The ISO week here is the week of the Thursday of the same Monday week.
TEST(CalendarTexts, MondayWeeksAgreeWithIsoOverTheRange) {
  for (DayNumber n = DayNumberOf(EarliestDate); n <= DayNumberOf(LatestDate); ++n) {
    const DateKey key = DateKeyOf(n);
    const DayNumber thursday = n - (MondayWeekdayOf(n) - 1) + 3;
    const int isoYear = YearOf(DateKeyOf(thursday));
    const int iso = (thursday - DayNumberOfYmd(isoYear, 1, 1)) / 7 + 1;
    const int year = YearOf(key);
    const bool exception =
        key.month == 12 && key.day == 31 && IsLeapYear(year) && WeekdayOf(DayNumberOfYmd(year, 1, 1)) == 1;
    if (exception) {
      ASSERT_EQ(WeekNumber(key, true), 53) << ShortDateText(key);
      ASSERT_EQ(iso, 1) << ShortDateText(key);
    } else {
      ASSERT_EQ(WeekNumber(key, true), iso) << ShortDateText(key);
    }
  }
}

TEST(CalendarTexts, DayOfYear) {
  EXPECT_EQ(DayOfYearText(D(1994, 1, 5)), "  5");
  EXPECT_EQ(DayOfYearText(D(1994, 2, 14)), " 45");
  EXPECT_EQ(DayOfYearText(D(1994, 12, 31)), "365");
  EXPECT_EQ(DayOfYearText(D(1996, 12, 31)), "366");
  EXPECT_EQ(DayOfYearText(DateKey{}), "");
}

TEST(CalendarTexts, YearDistance) {
  struct Case {
    int entry;
    std::string text;
  };
  const Case cases[] = {
      {1994, "Heute"},          {1969, "Vor 25 Jahren"},
      {2094, "In 100 Jahren"},  {1993, ""},
      {1989, "Vor 5 Jahren"},   {1244, "Vor 750 Jahren"},
      {1794, "Vor 200 Jahren"}, {1995, ""},
      {1999, "In 5 Jahren"},    {1993, ""},
      {1894, "Vor 100 Jahren"}, {1954, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(YearDistanceText(1994, c.entry), c.text) << c.entry;
}

}  // namespace
}  // namespace kalvora
