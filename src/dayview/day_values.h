#pragma once

#include <cstdint>

#include "calendar/day_numbers.h"

namespace kalvora {

// The values of the day shown; they change together, only through ComputeDayValues.
struct DayValues {
  DateKey currentDate;
  DayNumber currentDayNumber = 0;
  uint8_t currentMoonPhase = 1;  // 1..8
  int8_t currentZodiacSign = 0;  // 0..11
};

// Day number, moon phase and sign of values.currentDate; the sign is that of the sun at
// noon or, with signAtEndOfDay, at the end of the day.
void ComputeDayValues(DayValues& values, bool signAtEndOfDay);

}  // namespace kalvora
