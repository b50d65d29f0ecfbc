/*
 * Walks one calendar year day by day, keeps the days that carry a feast, and turns the resulting
 * items into clipboard text or into sortable list box text.
 */
#include "search/feast_list.h"

#include "calendar/calendar_texts.h"
#include "calendar/feasts.h"

namespace kalvora {
namespace {

constexpr size_t kLabelWidth = 13;
constexpr size_t kCopyLimit = 4096;

}  // namespace

std::string FeastDateLabel(DayNumber day) {
  const DateKey date = DateKeyOf(day);
  return WeekdayName(WeekdayOf(day)).substr(0, 2) + ", " + DayText(date) + ". " + MonthName(date.month, true);
}

std::vector<FeastListItem> FeastListOfYear(int year, int confession, int country) {
  std::vector<FeastListItem> items;
  const DayNumber last = DayNumberOfYmd(year, 12, 31);
  for (DayNumber n = DayNumberOfYmd(year, 1, 1); n <= last; ++n) {
    Feast feast = FeastName(n, confession, country);
    if (feast.name.empty()) continue;
    // Weekday 1 is Sunday, so an ordinary feast that falls on one turns red just as a holiday
    // does.
    items.push_back({DateKeyOf(n), feast.holiday || WeekdayOf(n) == 1, std::move(feast.name), FeastDateLabel(n)});
  }
  return items;
}

std::string FeastListCopyText(const std::vector<FeastListItem>& items) {
  std::string out;
  for (const FeastListItem& item : items) {
    std::string line = item.label;
    if (line.size() < kLabelWidth) line.resize(kLabelWidth, ' ');
    line += " " + item.name + "\r\n";
    // Stops at the first line that would pass the limit without trying shorter ones further on, so
    // the copy is an unbroken beginning of the list.
    if (out.size() + line.size() > kCopyLimit) break;
    out += line;
  }
  return out;
}

std::string FeastListItemText(const FeastListItem& item) {
  return item.date.Bytes() + std::string(1, item.red ? '\2' : '\1') + item.name;
}

}  // namespace kalvora
