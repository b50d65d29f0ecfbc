#pragma once

#include <array>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/text_utils.h"  // ZeroPadded

namespace kalvora {

// German calendar texts, Windows-1252. An empty DateKey gives an empty text throughout;
// an index out of range gives an empty name.

// 0 = "Samstag" ... 6 = "Freitag", the order of WeekdayOf.
std::string WeekdayName(int weekday);
// 1 = "Januar" ... 12 = "Dezember"; abbreviated "Jan.", "Mär.", but "Mai".
std::string MonthName(int month, bool abbreviated);

// The day without leading zeros (5, 17).
std::string DayText(const DateKey& key);
// The year with four digits (1994, 0800).
std::string YearText(const DateKey& key);
// 05.03.1994
std::string ShortDateText(const DateKey& key);
// "5. März 1994", "5. Mär. 1994", "Mai 1994" (day 0), "1994" or "um 800" (month 0).
std::string LongDateText(const DateKey& key, bool abbreviated);

// WeekNumber as text, without leading blanks.
std::string WeekNumberText(const DateKey& key, bool mondayWeeks);

// DayOfYear right-aligned in three characters with leading blanks ("  5", " 45", "365").
std::string DayOfYearText(const DateKey& key);

// The distances in years for which an entry is marked as a jubilee.
inline constexpr std::array<int, 11> JubileeDistances = {5, 10, 15, 20, 25, 50, 75, 125, 150, 250, 750};

// "Heute", "Vor 25 Jahren", "In 100 Jahren" for a jubilee distance or a multiple of 100
// between the shown year and the year of the entry; empty otherwise.
std::string YearDistanceText(int shownYear, int entryYear);

}  // namespace kalvora
