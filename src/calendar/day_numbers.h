#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora {

// A date as it is stored in records and index keys: century, year within the century, month
// and day, most significant first, so that comparing the stored bytes orders keys by date.
// Month 0 (only the year known) and day 0 (only year and month known) occur in the almanac
// data; only the text operations give such partial dates a meaning.
// A default-constructed key is the empty key (no date; stored as a text of length 0). It sorts
// before every date, as the empty byte string does. Build dates with the constructors or
// FromYmd, which set `present`; a key whose fields are filled in one by one stays empty.
struct DateKey {
  bool present = false;
  uint8_t century = 0;
  uint8_t yearInCentury = 0;
  uint8_t month = 0;
  uint8_t day = 0;

  constexpr DateKey() = default;
  constexpr DateKey(uint8_t c, uint8_t y, uint8_t m, uint8_t d)
      : present(true), century(c), yearInCentury(y), month(m), day(d) {}

  // Year 0..9999; a year outside that range is cut into it.
  static constexpr DateKey FromYmd(int year, int month, int day) {
    if (year < 0) year = 0;
    if (year > 9999) year = 9999;
    return DateKey(static_cast<uint8_t>(year / 100), static_cast<uint8_t>(year % 100), static_cast<uint8_t>(month),
                   static_cast<uint8_t>(day));
  }

  // The stored form: 4 bytes, or no bytes for the empty key.
  std::string Bytes() const;
  // Any text of length other than 4 gives the empty key.
  static DateKey FromBytes(std::string_view bytes);

  constexpr bool empty() const { return !present; }

  friend constexpr auto operator<=>(const DateKey&, const DateKey&) = default;
  friend constexpr bool operator==(const DateKey&, const DateKey&) = default;
};

// Days of the proleptic Gregorian calendar: 1 January of year 1 is 366, 1 January 2000 is
// 730485, 31 December 1900 is 694325.
using DayNumber = int32_t;

inline constexpr DateKey EarliestDate{15, 83, 1, 1};  // 1 January 1583
inline constexpr DateKey LatestDate{22, 99, 12, 31};  // 31 December 2299
inline constexpr int EarliestYear = 1583;
inline constexpr int LatestYear = 2299;

int YearOf(const DateKey& key);
bool IsLeapYear(int year);

// A day byte beyond the month's length counts on into the next month (31 February of a
// common year is 3 March). Arithmetic on partial dates is not meaningful.
DayNumber DayNumberOf(const DateKey& key);
DayNumber DayNumberOfYmd(int year, int month, int day);
DateKey DateKeyOf(DayNumber n);

// The program's weekday numbering: 0 = Saturday, 1 = Sunday, ... 6 = Friday (a day number
// modulo 7). The holiday rules and the day page use it as it stands.
int WeekdayOf(DayNumber n);
// The same weekday in the numbering of the feast rules, Monday = 1 ... Sunday = 7, and in
// that of weeks from Sunday, Sunday = 1 ... Saturday = 7.
constexpr int MondayBasedWeekday(int weekday) { return weekday < 2 ? weekday + 6 : weekday - 1; }
constexpr int SundayBasedWeekday(int weekday) { return weekday == 0 ? 7 : weekday; }
inline int MondayWeekdayOf(DayNumber n) { return MondayBasedWeekday(WeekdayOf(n)); }

// 28..31; 31 also for a month byte outside 1..12.
int DaysInMonth(const DateKey& key);
int DaysInMonthOf(int year, int month);

// Whether the date exists: a month 1..12 and a day 1..the month's length. The ranges of
// years the callers accept (1..9999 in a date field, 1583..2299 for the sheet) are theirs.
bool DateExists(int year, int month, int day);

// A date as three numbers, for arithmetic that may leave the range of a DateKey.
struct Ymd {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const Ymd&, const Ymd&) = default;
};
// The month and year steps of the date commands and the date field: the same day of the
// month where the new month has it, else its last day (31 January plus one month is 28
// February). The year is not limited.
Ymd AddMonths(Ymd date, int months);
Ymd AddYears(Ymd date, int years);

// Week of the year, 1..53, with weeks from Monday (the setting "Montag") or from Sunday. With
// Monday weeks this is the ISO 8601 week except on 31 December of a leap year that began on a
// Sunday, which counts as week 53.
int WeekNumber(const DateKey& key, bool mondayWeeks);

// Day of the year, 1 January = 1.
int DayOfYear(const DateKey& key);

enum class YearCheck { None = 0, InRange = 1, After1582 = 2 };
bool IsValidDate(const DateKey& key, YearCheck check);

// Today's local date from the system clock.
DateKey TodayKey();

// Stepping the current date in place by -1 or +1. The result is held at the calendar range:
// when it would leave the range the key becomes the bound and the call returns false, so
// that the caller can sound the beep.
bool StepDay(DateKey& key, int delta);
// The day byte stays as it is even where the target month is shorter (31 February).
bool StepMonth(DateKey& key, int delta);
bool StepYear(DateKey& key, int delta);
// The same steps ending on the month's last day where it is shorter (AddMonths), as the date
// commands step.
bool StepMonthToMonthEnd(DateKey& key, int delta);
bool StepYearToMonthEnd(DateKey& key, int delta);

// The INI form of a date: day, month, century, year within the century, two digits each.
std::string DateKeyToDigits(const DateKey& key);
DateKey DigitsToDateKey(std::string_view digits);

// The numbering of the date entry fields (a Julian day number). It is exchanged only with
// those fields and never mixed with DayNumber, hence its own type.
enum class FieldDayNumber : int32_t {};
// The value a date field hands over when it is empty.
inline constexpr FieldDayNumber EmptyFieldDay{0};

// The two routines of the date library: date to field day and back.
int32_t FieldDayFromDate(int16_t day, int16_t month, int16_t year);
void FieldDayToDate(int32_t fieldDay, int16_t& day, int16_t& month, int16_t& year);

// The empty key gives EmptyFieldDay and back.
FieldDayNumber DateKeyToFieldDay(const DateKey& key);
DateKey FieldDayToDateKey(FieldDayNumber fieldDay);

}  // namespace kalvora
