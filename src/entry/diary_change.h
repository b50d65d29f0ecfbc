#pragma once

#include "calendar/day_numbers.h"

namespace kalvora {

// Whether a diary entry stored or deleted on `changed` shows in the day display now: the
// diary category is shown, and it lists every year of the shown calendar day.
inline bool DiaryChangeIsShown(int shownCategory, const DateKey& shown, const DateKey& changed) {
  return shownCategory == 1 && !changed.empty() && changed.month == shown.month && changed.day == shown.day;
}

}  // namespace kalvora
