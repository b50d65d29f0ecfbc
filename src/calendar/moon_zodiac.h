#pragma once

#include <string>

#include "calendar/day_numbers.h"

namespace kalvora {

// Moon phases 1..8: 1 new moon during the day, 2 waxing before the first quarter, 3 first
// quarter during the day, 4 waxing after it, 5 full moon during the day, 6 waning after full
// moon, 7 last quarter during the day, 8 waning after the last quarter.
// Zodiac signs 0..11 from 0° of the ecliptic: 0 Widder ... 11 Fische.

struct ElongationResult {
  double elongation = 0;    // moon's distance in longitude from the sun, degrees
  double sunLongitude = 0;  // degrees
};

// The small model of sun and moon at `hour` (0..24) of the date.
ElongationResult Elongation(const DateKey& date, double hour);

struct MoonPhaseAndSignResult {
  int phase = 0;  // 1..8
  int sign = 0;   // 0..11
};

// The phase of a day from the elongation at its start and at its end, by the first rule that
// holds: a wrap past 360° is new moon; then the days that cross 180°, 90° and 270°; then the
// days between.
int MoonPhaseOf(double elongationAtStart, double elongationAtEnd);

// The sign is that of the sun at noon, or at the end of the day when `signAtEndOfDay`.
MoonPhaseAndSignResult MoonPhaseAndSign(const DateKey& date, bool signAtEndOfDay);

// "Neumond", "Zunehmender Halbmond", ...; with `dative` "zunehmendem ...", with
// `keepAbbreviation` "Zunehm. Halbmond", with `keepLowerCase` the first letter stays small.
std::string MoonPhaseText(int phase, bool keepAbbreviation, bool keepLowerCase, bool dative);

// "Löwe", or in the genitive "des Löwen"; empty for an index outside 0..11.
std::string ZodiacName(int sign, bool genitive);

}  // namespace kalvora
