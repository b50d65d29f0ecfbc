// Which holidays fall on a day: the rules of the holiday file evaluated against a date, for
// the day display and the print-outs alike.
#pragma once

#include <string_view>
#include <vector>

#include "almanac/almanac_files.h"
#include "calendar/day_numbers.h"

namespace kalvora {

// Whether the holiday's rule falls on `date`: a fixed date, the n-th (or last) weekday of a
// month, a weekday on or after a date, a distance from Easter, or a distance from the full
// moon (reckoned at noon or at the end of the day, as the zodiac setting says).
bool HolidayFallsOn(const HolidayRecord& holiday, const DateKey& date, bool signAtEndOfDay);
// The same test on a rule alone (its type and parameter bytes).
bool HolidayRuleFallsOn(uint8_t ruleType, std::string_view rule, const DateKey& date, bool signAtEndOfDay);

// The holidays of the day in the order they are shown: full-moon rules first, then Easter,
// weekday-after, n-th weekday and the fixed dates; within one rule type the index's order.
// A record that cannot be read is left out, and `status` tells the last such failure.
std::vector<StoredEntry<HolidayRecord>> HolidaysOfDay(const AlmanacFiles& files, const DateKey& date,
                                                      bool signAtEndOfDay, Status* status = nullptr);

}  // namespace kalvora
