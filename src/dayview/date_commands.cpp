#include "dayview/date_commands.h"

namespace kalvora {

DateCommandOutcome ApplyDateCommand(int command, DateKey& date, const DateKey& today) {
  bool kept = true;
  switch (command) {
    case 510: kept = StepDay(date, +1); break;
    case 513: kept = StepDay(date, -1); break;
    case 511: kept = StepMonth(date, +1); break;
    case 514: kept = StepMonth(date, -1); break;
    case 512: kept = StepYear(date, +1); break;
    case 515: kept = StepYear(date, -1); break;
    case 516: date = today; break;  // today is not held to the range
    default: return {};
  }
  return {true, !kept};
}

}  // namespace kalvora
