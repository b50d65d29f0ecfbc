#include "calendar/day_numbers.h"

#include <algorithm>

namespace kalvora {

// The date fields count Julian days (1 January 2000 = 2451545), the numbering the toolkit's
// date type uses as well, so the fields hand their value over without a further conversion.
// The formulas are the integer ones of Fliegel and Van Flandern; 64-bit intermediates keep a
// damaged value from overflowing.

int32_t FieldDayFromDate(int16_t day, int16_t month, int16_t year) {
  const int64_t d = day;
  const int64_t m = month;
  const int64_t y = year;
  const int64_t a = (m - 14) / 12;
  const int64_t jdn =
      (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 - (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
  return static_cast<int32_t>(jdn);
}

void FieldDayToDate(int32_t fieldDay, int16_t& day, int16_t& month, int16_t& year) {
  int64_t l = static_cast<int64_t>(fieldDay) + 68569;
  const int64_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const int64_t j = 80 * l / 2447;
  const int64_t d = l - 2447 * j / 80;
  l = j / 11;
  const int64_t m = j + 2 - 12 * l;
  const int64_t y = 100 * (n - 49) + i + l;
  day = static_cast<int16_t>(d);
  month = static_cast<int16_t>(m);
  year = static_cast<int16_t>(std::clamp<int64_t>(y, -32768, 32767));
}

FieldDayNumber DateKeyToFieldDay(const DateKey& key) {
  if (!key.present) return EmptyFieldDay;
  return FieldDayNumber{FieldDayFromDate(key.day, key.month, static_cast<int16_t>(YearOf(key)))};
}

DateKey FieldDayToDateKey(FieldDayNumber fieldDay) {
  if (fieldDay == EmptyFieldDay) return {};
  int16_t day = 0;
  int16_t month = 0;
  int16_t year = 0;
  FieldDayToDate(static_cast<int32_t>(fieldDay), day, month, year);
  return DateKey::FromYmd(year, month, day);
}

}  // namespace kalvora
