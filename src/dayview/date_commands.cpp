#include "dayview/date_commands.h"

namespace kalvora {

// A month or year step lands on the same day of the month; where the new month is shorter it
// takes the month's last day, so the sheet never shows a day like 31 February.
DateCommandOutcome ApplyDateCommand(int command, DateKey& date, const DateKey& today) {
  bool kept = true;
  switch (command) {
    case 510:
      kept = StepDay(date, +1);
      break;
    case 513:
      kept = StepDay(date, -1);
      break;
    case 511:
      kept = StepMonthToMonthEnd(date, +1);
      break;
    case 514:
      kept = StepMonthToMonthEnd(date, -1);
      break;
    case 512:
      kept = StepYearToMonthEnd(date, +1);
      break;
    case 515:
      kept = StepYearToMonthEnd(date, -1);
      break;
    case 516:
      date = today;
      break;  // today is not held to the range
    default:
      return {};
  }
  return {true, !kept};
}

}  // namespace kalvora
