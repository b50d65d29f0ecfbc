// The movable and fixed feasts of one year for a country and confession, as the list of
// "Variable Feiertage berechnen" shows them and "Kopie" copies them.
#pragma once

#include <string>
#include <vector>

#include "calendar/day_numbers.h"

namespace kalvora {

struct FeastListItem {
  DateKey date;
  bool red = false;  // a holiday or a Sunday
  std::string name;
  std::string label;  // "So, 3. Apr."
};

// Every day of the year with a feast, in date order; a feast on a Sunday is red.
std::vector<FeastListItem> FeastListOfYear(int year, int confession, int country);

// The first two letters of the weekday, ", ", the day, ". " and the abbreviated month.
std::string FeastDateLabel(DayNumber day);

// One line per item: the label padded to 13 characters, a blank, the name, CR LF; at most
// 4096 bytes, ending after the last whole line that fits.
std::string FeastListCopyText(const std::vector<FeastListItem>& items);

// The item's text as the sorted list box keeps it: the date's 4 bytes, the flag (2 red,
// 1 otherwise) and the name, so that sorting by text puts the days in date order.
std::string FeastListItemText(const FeastListItem& item);

}  // namespace kalvora
