#include "almanac/almanac_keys.h"

#include "almanac/almanac_records.h"
#include "almanac/shipped_text.h"
#include "calendar/search_key.h"

namespace kalvora {

std::string DayOrderKey(const DateKey& date, bool partialDatesLast) {
  if (date.empty()) return {};
  if (partialDatesLast && (date.month == 0 || date.day == 0)) return "cccc";
  int v = 9999 - YearOf(date);
  if (v < 0) v = 0;
  return {static_cast<char>(date.month), static_cast<char>(date.day), static_cast<char>(v / 100),
          static_cast<char>(v % 100)};
}

std::string PersonKey(std::string_view stored, int index) {
  PersonRecord p;
  if (!UnpackPerson(stored, p)) return {};
  switch (index) {
    case 1:
      return DayOrderKey(p.Born, true);
    case 2:
      return DayOrderKey(p.Died, true);
    case 3:
      return p.Born.Bytes();
    case 4:
      return p.Died.Bytes();
    default:
      return {};
  }
}

std::string EventKey(std::string_view stored, int index) {
  EventRecord e;
  if (!UnpackEvent(stored, e)) return {};
  switch (index) {
    case 1:
      return DayOrderKey(e.Date, false);
    case 2:
      return e.Date.Bytes();
    default:
      return {};
  }
}

std::string NameFormKey(bool male, std::string_view name) {
  std::string key(1, male ? '\1' : '\0');
  key += SearchKey(name).substr(0, 3);
  return key;
}

std::string NameKey(std::string_view stored, int index) {
  NameRecord n;
  if (!UnpackName(stored, n)) return {};
  if (index == 1 && !n.IsNameForm) return n.Day;
  if (index == 2 && n.IsNameForm) return NameFormKey(n.Male, ShippedText(n.Name));
  return {};
}

std::string HolidayKey(std::string_view stored, int index) {
  HolidayRecord h;
  if (index != 1 || !UnpackHoliday(stored, h)) return {};
  return std::string(1, static_cast<char>(h.RuleType)) + h.Rule;
}

}  // namespace kalvora
