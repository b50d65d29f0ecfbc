#include "calendar/day_numbers.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

DateKey D(int year, int month, int day) { return DateKey::FromYmd(year, month, day); }

TEST(DayNumbers, FixedPoints) {
  EXPECT_EQ(DayNumberOf(D(1, 1, 1)), 366);
  EXPECT_EQ(DayNumberOf(D(2000, 1, 1)), 730485);
  EXPECT_EQ(DayNumberOf(D(1900, 12, 31)), 694325);
  EXPECT_EQ(WeekdayOf(730485), 0);  // 1 January 2000 was a Saturday
}

// Every day of the calendar range goes through both numberings and back, and consecutive
// days get consecutive numbers in both.
TEST(DayNumbers, RoundTripOfEveryDateInRange) {
  DayNumber previous = DayNumberOf(EarliestDate) - 1;
  int32_t previousField = static_cast<int32_t>(DateKeyToFieldDay(EarliestDate)) - 1;
  int checked = 0;
  for (int year = EarliestYear; year <= LatestYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int length = DaysInMonth(D(year, month, 1));
      for (int day = 1; day <= length; ++day) {
        const DateKey key = D(year, month, day);
        ASSERT_TRUE(IsValidDate(key, YearCheck::InRange)) << year << "-" << month << "-" << day;
        const DayNumber n = DayNumberOf(key);
        ASSERT_EQ(n, previous + 1) << year << "-" << month << "-" << day;
        ASSERT_EQ(DateKeyOf(n), key) << n;
        const FieldDayNumber f = DateKeyToFieldDay(key);
        ASSERT_EQ(static_cast<int32_t>(f), previousField + 1);
        ASSERT_EQ(FieldDayToDateKey(f), key);
        previous = n;
        previousField = static_cast<int32_t>(f);
        ++checked;
      }
    }
  }
  EXPECT_EQ(previous, DayNumberOf(LatestDate));
  EXPECT_EQ(checked, DayNumberOf(LatestDate) - DayNumberOf(EarliestDate) + 1);
}

TEST(DayNumbers, FieldDaysAreJulianDaysAndEmptyStaysEmpty) {
  EXPECT_EQ(static_cast<int32_t>(DateKeyToFieldDay(D(2000, 1, 1))), 2451545);
  EXPECT_EQ(DateKeyToFieldDay(DateKey{}), EmptyFieldDay);
  EXPECT_TRUE(FieldDayToDateKey(EmptyFieldDay).empty());
  int16_t d = 0, m = 0, y = 0;
  FieldDayToDate(FieldDayFromDate(29, 2, 1600), d, m, y);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(y, 1600);
}

TEST(DayNumbers, DayBeyondMonthCountsOn) {
  EXPECT_EQ(DayNumberOf(D(1994, 2, 31)), DayNumberOf(D(1994, 3, 3)));
  EXPECT_EQ(DayNumberOf(D(1996, 2, 31)), DayNumberOf(D(1996, 3, 2)));
}

TEST(DayNumbers, BytesOrderAsDates) {
  EXPECT_EQ(D(1994, 3, 5).Bytes(), std::string("\x13\x5E\x03\x05", 4));
  EXPECT_EQ(DateKey::FromBytes(std::string("\x13\x5E\x03\x05", 4)), D(1994, 3, 5));
  EXPECT_TRUE(DateKey::FromBytes("abc").empty());
  EXPECT_EQ(DateKey{}.Bytes(), "");
  EXPECT_LT(DateKey{}, D(1583, 1, 1));
  EXPECT_LT(D(1899, 12, 31), D(1900, 1, 1));
  EXPECT_LT(D(1900, 0, 0), D(1900, 1, 1));
  EXPECT_EQ(D(1900, 5, 17) < D(1900, 6, 1), D(1900, 5, 17).Bytes() < D(1900, 6, 1).Bytes());
}

TEST(DayNumbers, DaysInMonthAndValidity) {
  EXPECT_EQ(DaysInMonth(D(1900, 2, 1)), 28);
  EXPECT_EQ(DaysInMonth(D(2000, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(D(1996, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(D(1995, 4, 1)), 30);
  EXPECT_EQ(DaysInMonth(D(1995, 13, 1)), 31);

  struct Case {
    DateKey key;
    YearCheck check;
    bool valid;
  };
  const Case cases[] = {
      {D(1900, 2, 29), YearCheck::None, false},    {D(2000, 2, 29), YearCheck::None, true},
      {D(1996, 2, 29), YearCheck::None, true},     {D(1995, 2, 29), YearCheck::None, false},
      {D(1995, 4, 31), YearCheck::None, false},    {D(1995, 0, 1), YearCheck::None, false},
      {D(1995, 5, 0), YearCheck::None, false},     {D(1582, 6, 1), YearCheck::InRange, false},
      {D(2300, 6, 1), YearCheck::InRange, false},  {D(2299, 12, 31), YearCheck::InRange, true},
      {D(2300, 6, 1), YearCheck::After1582, true}, {D(1582, 12, 31), YearCheck::After1582, false},
      {D(800, 6, 1), YearCheck::None, true},       {DateKey{}, YearCheck::None, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidDate(c.key, c.check), c.valid)
        << YearOf(c.key) << "-" << int(c.key.month) << "-" << int(c.key.day);
}

TEST(DayNumbers, SteppingAcrossCenturyLeapRules) {
  for (int year : {1700, 1800, 1900, 2100, 2200}) {
    DateKey key = D(year, 2, 28);
    EXPECT_TRUE(StepDay(key, +1));
    EXPECT_EQ(key, D(year, 3, 1)) << year;
    EXPECT_TRUE(StepDay(key, -1));
    EXPECT_EQ(key, D(year, 2, 28)) << year;
  }
  DateKey key = D(2000, 12, 30);
  StepDay(key, +1);
  EXPECT_EQ(key, D(2000, 12, 31));
  StepDay(key, +1);
  EXPECT_EQ(key, D(2001, 1, 1));
  StepDay(key, -1);
  EXPECT_EQ(key, D(2000, 12, 31));
}

TEST(DayNumbers, MonthAndYearStepsKeepTheDay) {
  DateKey key = D(1994, 3, 31);
  EXPECT_TRUE(StepMonth(key, -1));
  EXPECT_EQ(key, D(1994, 2, 31));  // shown as such; counts as 3 March
  EXPECT_EQ(DayNumberOf(key), DayNumberOf(D(1994, 3, 3)));
  key = D(1994, 1, 15);
  StepMonth(key, -1);
  EXPECT_EQ(key, D(1993, 12, 15));
  StepMonth(key, +1);
  EXPECT_EQ(key, D(1994, 1, 15));
  key = D(1994, 12, 15);
  StepMonth(key, +1);
  EXPECT_EQ(key, D(1995, 1, 15));
  key = D(1996, 2, 29);
  StepYear(key, +1);
  EXPECT_EQ(key, D(1997, 2, 29));
  key = D(2000, 6, 1);
  StepYear(key, -1);
  EXPECT_EQ(key, D(1999, 6, 1));
}

TEST(DayNumbers, StepsStopAtTheRangeAndReportIt) {
  using Step = bool (*)(DateKey&, int);
  for (Step step : {Step{StepDay}, Step{StepMonth}, Step{StepYear}}) {
    DateKey first = EarliestDate;
    EXPECT_FALSE(step(first, -1));
    EXPECT_EQ(first, EarliestDate);
    DateKey last = LatestDate;
    EXPECT_FALSE(step(last, +1));
    EXPECT_EQ(last, LatestDate);
  }
  DateKey key = D(2299, 6, 15);
  EXPECT_FALSE(StepYear(key, +1));
  EXPECT_EQ(key, LatestDate);
  key = D(1583, 1, 2);
  EXPECT_TRUE(StepDay(key, -1));
  EXPECT_EQ(key, EarliestDate);
}

TEST(DayNumbers, MonthAndYearStepsToTheMonthEnd) {
  struct Case {
    Ymd from;
    int months;
    Ymd to;
  };
  const Case cases[] = {
      {{1994, 1, 31}, 1, {1994, 2, 28}},  {{1996, 1, 31}, 1, {1996, 2, 29}},   {{1994, 3, 31}, -1, {1994, 2, 28}},
      {{1994, 5, 31}, 1, {1994, 6, 30}},  {{1994, 12, 15}, 1, {1995, 1, 15}},  {{1994, 1, 15}, -1, {1993, 12, 15}},
      {{1996, 2, 29}, 12, {1997, 2, 28}}, {{2000, 2, 29}, -12, {1999, 2, 28}}, {{2000, 2, 29}, 48, {2004, 2, 29}},
      {{1, 1, 1}, -1, {0, 12, 1}},        {{9999, 12, 31}, 1, {10000, 1, 31}}, {{1994, 6, 15}, 0, {1994, 6, 15}},
  };
  for (const Case& c : cases) {
    const Ymd to = c.months % 12 == 0 && c.months != 0 ? AddYears(c.from, c.months / 12) : AddMonths(c.from, c.months);
    EXPECT_EQ(to, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months;
  }
  // The date commands' steps: the month end, and the calendar's range held with a report.
  DateKey key = D(1994, 1, 31);
  EXPECT_TRUE(StepMonthToMonthEnd(key, +1));
  EXPECT_EQ(key, D(1994, 2, 28));
  key = D(1996, 2, 29);
  EXPECT_TRUE(StepYearToMonthEnd(key, -1));
  EXPECT_EQ(key, D(1995, 2, 28));
  key = D(2299, 12, 15);
  EXPECT_FALSE(StepMonthToMonthEnd(key, +1));
  EXPECT_EQ(key, LatestDate);
  key = D(1583, 6, 30);
  EXPECT_FALSE(StepYearToMonthEnd(key, -1));
  EXPECT_EQ(key, EarliestDate);
}

TEST(DayNumbers, DateExistsAgreesWithTheRecordCheck) {
  // Two ways to the same answer: by the month lengths, and by the check of stored date bytes.
  for (int year : {1, 100, 1582, 1900, 1996, 2000, 2023, 9999}) {
    for (int month = 0; month <= 13; ++month) {
      for (int day = 0; day <= 32; ++day) {
        EXPECT_EQ(DateExists(year, month, day), IsValidDate(D(year, month, day), YearCheck::None))
            << year << "-" << month << "-" << day;
      }
    }
  }
  EXPECT_FALSE(DateExists(1995, 2, 29));
  EXPECT_TRUE(DateExists(1996, 2, 29));
  EXPECT_FALSE(DateExists(1900, 2, 29));
}

TEST(DayNumbers, WeekdayNumberingsConvertIntoEachOther) {
  // 1 January 1994 was a Saturday: 0 in the program's numbering, 6 from Monday, 7 from Sunday.
  const DayNumber saturday = DayNumberOf(D(1994, 1, 1));
  EXPECT_EQ(WeekdayOf(saturday), 0);
  for (int i = 0; i < 7; ++i) {
    const int weekday = WeekdayOf(saturday + i);
    EXPECT_EQ(weekday, i);
    EXPECT_EQ(MondayWeekdayOf(saturday + i), (i + 5) % 7 + 1);  // Monday is i = 2
    EXPECT_EQ(SundayBasedWeekday(weekday), i == 0 ? 7 : i);     // Sunday is i = 1
  }
  for (DayNumber n = saturday - 400; n < saturday + 400; ++n) {
    EXPECT_EQ(MondayBasedWeekday(WeekdayOf(n)), MondayWeekdayOf(n));
    EXPECT_EQ((MondayWeekdayOf(n) - SundayBasedWeekday(WeekdayOf(n)) + 7) % 7, 6);  // Monday-based is one behind
  }
}

TEST(DayNumbers, DigitsForm) {
  EXPECT_EQ(DateKeyToDigits(D(1900, 1, 1)), "01011900");
  EXPECT_EQ(DateKeyToDigits(D(1999, 12, 31)), "31121999");
  EXPECT_EQ(DateKeyToDigits(DateKey{}), "");
  EXPECT_EQ(DigitsToDateKey("31121999"), D(1999, 12, 31));
  EXPECT_EQ(DigitsToDateKey("0503"), DateKey(0, 0, 3, 5));
  EXPECT_EQ(DigitsToDateKey("xx121999"), D(1999, 12, 0));
  EXPECT_EQ(DigitsToDateKey("010119001234"), D(1900, 1, 1));
  EXPECT_TRUE(DigitsToDateKey("").empty());
}

TEST(DayNumbers, TodayIsAValidDate) { EXPECT_TRUE(IsValidDate(TodayKey(), YearCheck::After1582)); }

}  // namespace
}  // namespace kalvora
