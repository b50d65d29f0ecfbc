#include "dayview/date_commands.h"

namespace kalvora {
namespace {

// A month or year step lands on the same day of the month; where the new month is shorter
// it takes the month's last day, so the sheet never shows a day like 31 February.
void LimitDayToMonth(DateKey& date) {
  const int last = DaysInMonth(date);
  if (date.day > last) date.day = static_cast<uint8_t>(last);
}

}  // namespace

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
      kept = StepMonth(date, +1);
      LimitDayToMonth(date);
      break;
    case 514:
      kept = StepMonth(date, -1);
      LimitDayToMonth(date);
      break;
    case 512:
      kept = StepYear(date, +1);
      LimitDayToMonth(date);
      break;
    case 515:
      kept = StepYear(date, -1);
      LimitDayToMonth(date);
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
