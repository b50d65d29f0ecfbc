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

namespace {

std::string PersonKeyOf(const PersonRecord& p, int index) {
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

std::string EventKeyOf(const EventRecord& e, int index) {
  switch (index) {
    case 1:
      return DayOrderKey(e.Date, false);
    case 2:
      return e.Date.Bytes();
    default:
      return {};
  }
}

std::string NameKeyOf(const NameRecord& n, int index);

std::string HolidayKeyOf(const HolidayRecord& h, int index) {
  if (index != 1) return {};
  return std::string(1, static_cast<char>(h.RuleType)) + h.Rule;
}

// One key of a stored record, or all of them from one unpacking.
template <typename Record, typename Unpack, typename KeyOf>
std::string OneKey(std::string_view stored, int index, Unpack unpack, KeyOf keyOf) {
  Record r;
  if (!unpack(stored, r)) return {};
  return keyOf(r, index);
}

template <typename Record, typename Unpack, typename KeyOf>
std::vector<std::string> EveryKey(std::string_view stored, int count, Unpack unpack, KeyOf keyOf) {
  std::vector<std::string> keys(static_cast<size_t>(count));
  Record r;
  if (!unpack(stored, r)) return keys;
  for (int i = 1; i <= count; ++i) keys[static_cast<size_t>(i - 1)] = keyOf(r, i);
  return keys;
}

}  // namespace

std::string PersonKey(std::string_view stored, int index) {
  return OneKey<PersonRecord>(stored, index, UnpackPersonKeys, PersonKeyOf);
}
std::string EventKey(std::string_view stored, int index) {
  return OneKey<EventRecord>(stored, index, UnpackEventKeys, EventKeyOf);
}
std::string NameKey(std::string_view stored, int index) {
  return OneKey<NameRecord>(stored, index, UnpackNameKeys, NameKeyOf);
}
std::string HolidayKey(std::string_view stored, int index) {
  if (index != 1) return {};
  return OneKey<HolidayRecord>(stored, index, UnpackHolidayKeys, HolidayKeyOf);
}

std::vector<std::string> PersonKeys(std::string_view stored) {
  return EveryKey<PersonRecord>(stored, 4, UnpackPersonKeys, PersonKeyOf);
}
std::vector<std::string> EventKeys(std::string_view stored) {
  return EveryKey<EventRecord>(stored, 2, UnpackEventKeys, EventKeyOf);
}
std::vector<std::string> NameKeys(std::string_view stored) {
  return EveryKey<NameRecord>(stored, 2, UnpackNameKeys, NameKeyOf);
}
std::vector<std::string> HolidayKeys(std::string_view stored) {
  return EveryKey<HolidayRecord>(stored, 1, UnpackHolidayKeys, HolidayKeyOf);
}

std::string NameFormKey(bool male, std::string_view name) {
  std::string key(1, male ? '\1' : '\0');
  key += SearchKey(name).substr(0, 3);
  return key;
}

namespace {

std::string NameKeyOf(const NameRecord& n, int index) {
  if (index == 1 && !n.IsNameForm) return n.Day;
  if (index == 2 && n.IsNameForm) return NameFormKey(n.Male, ShippedText(n.Name));
  return {};
}

}  // namespace

}  // namespace kalvora
