#pragma once

#include <string>

#include "calendar/day_numbers.h"

namespace kalvora {

// Countries and confessions of the feast rules, as the settings store them.
inline constexpr int CountryDeutschland = 0;
inline constexpr int CountryOesterreich = 1;
inline constexpr int CountrySchweiz = 2;
inline constexpr int ConfessionKatholisch = 0;
inline constexpr int ConfessionReformiert = 1;

// Easter Sunday by Gauss's rule for the Gregorian calendar (meant for 1583..2299).
DayNumber EasterDayNumber(int year);
// The first Sunday of Advent: the fourth Sunday before 25 December.
DayNumber FirstAdventDayNumber(int year);

// Weekdays here count Monday = 1 ... Sunday = 7 (MondayWeekdayOf).
// The first day of that weekday on or after the date.
DayNumber WeekdayOnOrAfter(int weekday, int day, int month, int year);
// The n-th (1..4) such weekday of the month.
DayNumber NthWeekdayOfMonth(int n, int weekday, int month, int year);

struct Feast {
  std::string name;      // empty: no feast on that day
  bool holiday = false;  // a public holiday, drawn in red
};

// The church feast or holiday of a day for the country and confession, by the first rule of
// the built-in table that names the day.
Feast FeastName(DayNumber day, int confession, int country);

}  // namespace kalvora
