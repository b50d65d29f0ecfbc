#pragma once

#include "calendar/day_numbers.h"

namespace kalvora {

// Commands 510..516 on the current date. Returns false for any other number.
// beep is set when a step ran into the end of the calendar range and was held there.
struct DateCommandOutcome {
  bool handled = false;
  bool beep = false;
};
DateCommandOutcome ApplyDateCommand(int command, DateKey& date, const DateKey& today);

constexpr bool IsDateCommand(int command) { return command >= 510 && command <= 516; }

}  // namespace kalvora
