#include "dayview/day_values.h"

#include "calendar/moon_zodiac.h"

namespace kalvora {

void ComputeDayValues(DayValues& values, bool signAtEndOfDay) {
  if (values.currentDate.empty()) values.currentDate = TodayKey();
  values.currentDayNumber = DayNumberOf(values.currentDate);
  const MoonPhaseAndSignResult moon = MoonPhaseAndSign(values.currentDate, signAtEndOfDay);
  values.currentMoonPhase = static_cast<uint8_t>(moon.phase);
  values.currentZodiacSign = static_cast<int8_t>(moon.sign);
}

}  // namespace kalvora
