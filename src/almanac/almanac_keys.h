// Index keys of the shipped almanac files, built from the stored records so that the index
// rebuild can use them directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_numbers.h"

namespace kalvora {

// Month, day, then the year descending (v = 9999 - year as v div 100, v mod 100): the entries of
// one calendar day come together, the latest year first. With `partialDatesLast`, a date whose
// month or day is unknown gets "cccc" and sorts after every real day (persons). The empty date
// gives the empty key.
std::string DayOrderKey(const DateKey& date, bool partialDatesLast);

// Key builders: stored record and index number in, key out (empty = no entry in that index).
std::string PersonKey(std::string_view stored, int index);
std::string EventKey(std::string_view stored, int index);
std::string NameKey(std::string_view stored, int index);
std::string HolidayKey(std::string_view stored, int index);
// The keys of every index of a record from one unpacking (index 1 first), as the rebuild asks
// for them record by record: the same keys the builders above give.
std::vector<std::string> PersonKeys(std::string_view stored);
std::vector<std::string> EventKeys(std::string_view stored);
std::vector<std::string> NameKeys(std::string_view stored);
std::vector<std::string> HolidayKeys(std::string_view stored);

// The key of names index 2 for a name form (sex and the first three folded characters of the
// name in program text): also what a name-form search looks up.
std::string NameFormKey(bool male, std::string_view name);

}  // namespace kalvora
