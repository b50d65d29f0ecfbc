#include "calendar/day_numbers.h"

#include <algorithm>
#include <ctime>

#include "calendar/text_utils.h"

namespace kalvora {

std::string DateKey::Bytes() const {
  if (!present) return {};
  return std::string{static_cast<char>(century), static_cast<char>(yearInCentury), static_cast<char>(month),
                     static_cast<char>(day)};
}

DateKey DateKey::FromBytes(std::string_view bytes) {
  if (bytes.size() != 4) return {};
  return DateKey(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]),
                 static_cast<uint8_t>(bytes[3]));
}

int YearOf(const DateKey& key) { return key.century * 100 + key.yearInCentury; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

DayNumber DayNumberOfYmd(int y, int m, int d) {
  // 365 days a year and 31 a month, then the leap days of the years before and the days the
  // months before m fall short of 31. The factors 0.75 and 0.4·m + 2.3 are kept as integer
  // fractions so that no rounding can creep in.
  int32_t n = 365 * y + 31 * (m - 1) + d;
  if (m < 3) {
    n += (y - 1) / 4 - (3 * ((y - 1) / 100 + 1)) / 4;
  } else {
    n += y / 4 - (3 * (y / 100 + 1)) / 4 - (4 * m + 23) / 10;
  }
  return n;
}

DayNumber DayNumberOf(const DateKey& key) { return DayNumberOfYmd(YearOf(key), key.month, key.day); }

DateKey DateKeyOf(DayNumber n) {
  int32_t r = n - 366;
  int32_t y = 1;
  int32_t q = r / 146097;
  y += 400 * q;
  r -= 146097 * q;
  q = r / 36524;
  if (q > 3) q = 3;  // the last day of a 400-year cycle
  y += 100 * q;
  r -= 36524 * q;
  q = r / 1461;
  y += 4 * q;
  r -= 1461 * q;
  q = r / 365;
  if (q > 3) q = 3;  // the last day of a leap year
  y += q;
  r = r - 365 * q + 1;  // day of the year from 1

  const int32_t leap = IsLeapYear(y) ? 1 : 0;
  int32_t m;
  int32_t d;
  if (r > 59 + leap) {
    // M = floor((R - 60 - L) / 30.6 + 3.014), scaled by 10000 to stay in integers.
    m = ((r - 60 - leap) * 10000 + 922284) / 306000;
    d = r - 31 * (m - 1) + (4 * m + 23) / 10 - leap;
  } else if (r > 31) {
    m = 2;
    d = r - 31;
  } else {
    m = 1;
    d = r;
  }
  return DateKey::FromYmd(y, m, d);
}

int WeekdayOf(DayNumber n) {
  const int w = n % 7;
  return w < 0 ? w + 7 : w;
}

int DaysInMonth(const DateKey& key) {
  switch (key.month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(YearOf(key)) ? 29 : 28;
    default:
      return 31;
  }
}

namespace {

// Day of the week counted from the first day of the chosen week: 1..7.
int DayOfWeek(DayNumber n, bool mondayWeeks) {
  const int weekday = WeekdayOf(n);
  return mondayWeeks ? MondayBasedWeekday(weekday) : SundayBasedWeekday(weekday);
}

int WeekNumberOf(int year, DayNumber d, bool mondayWeeks) {
  const int lastCountedDay = mondayWeeks ? 4 : 5;
  const DayNumber j = DayNumberOfYmd(year, 1, 1);
  const int wJ = DayOfWeek(j, mondayWeeks);
  const int wD = DayOfWeek(d, mondayWeeks);
  int k = ((d - wD + 1) - (j - wJ + 1)) / 7 + 1;
  if (wJ > lastCountedDay) {
    // The days before the first full week belong to the last week of the year before.
    --k;
    if (k == 0) return WeekNumberOf(year - 1, DayNumberOfYmd(year - 1, 12, 31), mondayWeeks);
    return k;
  }
  if (k == 53) {
    const int w31 = DayOfWeek(DayNumberOfYmd(year, 12, 31), mondayWeeks);
    if (w31 < lastCountedDay) return 1;
  }
  return k;
}

}  // namespace

int WeekNumber(const DateKey& key, bool mondayWeeks) {
  return WeekNumberOf(YearOf(key), DayNumberOf(key), mondayWeeks);
}

int DayOfYear(const DateKey& key) { return DayNumberOf(key) - DayNumberOfYmd(YearOf(key), 1, 1) + 1; }

bool IsValidDate(const DateKey& key, YearCheck check) {
  if (!key.present) return false;
  if (key.day < 1 || key.day > 31 || key.month < 1 || key.month > 12) return false;
  if ((key.month == 4 || key.month == 6 || key.month == 9 || key.month == 11) && key.day > 30) return false;
  if (key.month == 2) {
    if (key.day > 29) return false;
    const bool leap = key.yearInCentury != 0 ? key.yearInCentury % 4 == 0 : key.century % 4 == 0;
    if (key.day == 29 && !leap) return false;
  }
  const int year = YearOf(key);
  switch (check) {
    case YearCheck::None:
      return true;
    case YearCheck::InRange:
      return year >= EarliestYear && year <= LatestYear;
    case YearCheck::After1582:
      return year > 1582;
  }
  return true;
}

DateKey TodayKey() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateKey::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

namespace {

bool HoldInRange(DateKey& key, int delta) {
  if (delta < 0 && key < EarliestDate) {
    key = EarliestDate;
    return false;
  }
  if (delta > 0 && key > LatestDate) {
    key = LatestDate;
    return false;
  }
  return true;
}

void SetYear(DateKey& key, int year) { key = DateKey::FromYmd(year, key.month, key.day); }

}  // namespace

bool StepDay(DateKey& key, int delta) {
  key = DateKeyOf(DayNumberOf(key) + (delta < 0 ? -1 : 1));
  return HoldInRange(key, delta);
}

bool StepMonth(DateKey& key, int delta) {
  int year = YearOf(key);
  int month = key.month;
  if (delta < 0) {
    if (--month < 1) {
      month = 12;
      --year;
    }
  } else {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  key = DateKey::FromYmd(year, month, key.day);
  return HoldInRange(key, delta);
}

bool StepYear(DateKey& key, int delta) {
  SetYear(key, YearOf(key) + (delta < 0 ? -1 : 1));
  return HoldInRange(key, delta);
}

int DaysInMonthOf(int year, int month) { return DaysInMonth(DateKey::FromYmd(year, month, 1)); }

bool DateExists(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonthOf(year, month);
}

Ymd AddMonths(Ymd date, int months) {
  const int index = date.year * 12 + (date.month - 1) + months;
  const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  const int month = index - year * 12 + 1;
  return {year, month, std::min(date.day, DaysInMonthOf(year, month))};
}

Ymd AddYears(Ymd date, int years) { return AddMonths(date, 12 * years); }

namespace {

bool StepToMonthEnd(DateKey& key, int months, int delta) {
  const Ymd to = AddMonths({YearOf(key), key.month, key.day}, months);
  key = DateKey::FromYmd(to.year, to.month, to.day);
  return HoldInRange(key, delta);
}

}  // namespace

bool StepMonthToMonthEnd(DateKey& key, int delta) { return StepToMonthEnd(key, delta < 0 ? -1 : 1, delta); }

bool StepYearToMonthEnd(DateKey& key, int delta) { return StepToMonthEnd(key, delta < 0 ? -12 : 12, delta); }

std::string DateKeyToDigits(const DateKey& key) {
  if (!key.present) return {};
  return ZeroPadded(key.day, 2) + ZeroPadded(key.month, 2) + ZeroPadded(key.century, 2) +
         ZeroPadded(key.yearInCentury, 2);
}

DateKey DigitsToDateKey(std::string_view digits) {
  if (digits.empty()) return {};
  if (digits.size() > 8) digits = digits.substr(0, 8);
  auto part = [&](std::size_t at) -> uint8_t {
    if (at >= digits.size()) return 0;
    return TextToByte(digits.substr(at, 2));
  };
  return DateKey(part(4), part(6), part(2), part(0));
}

}  // namespace kalvora
