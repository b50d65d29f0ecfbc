// Parsers of the typed columns of the source tables. Each returns false with a message (without
// the place, which the caller adds) when the field is malformed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"

namespace kalvora::mkdata {

// "TT.MM.JJJJ" with 00 for an unknown day or month; an empty field gives the empty key.
bool ParseDate(const std::string& text, DateKey& key, std::string& error);

// "TT.MM" of a leap year (29.02 allowed) -> month, day.
bool ParseDayMonth(const std::string& text, uint8_t& month, uint8_t& day, std::string& error);

// A holiday rule in one of the documented forms -> rule type 1 to 5 and its parameter bytes.
bool ParseHolidayRule(const std::string& text, uint8_t& type, std::string& rule, std::string& error);

// Comma-separated names out of `names` -> bit i set for names[i]. At least one is required.
bool ParseGroups(const std::string& text, const std::vector<std::string>& names, uint32_t& bits, std::string& error);

// A run of `count_max` document codes of 3 characters written one after the other.
bool ParseMediaCodes(const std::string& text, size_t count_max, std::vector<std::string>& codes, std::string& error);

// Whether death lies before birth as far as both dates are known (unknown parts are not
// compared).
bool DiedBeforeBorn(const DateKey& born, const DateKey& died);

}  // namespace kalvora::mkdata
