#include "calendar/calendar_texts.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "calendar/code_pages.h"
#include "calendar/text_utils.h"

namespace kalvora {

std::string WeekdayName(int weekday) {
  static const std::array<const char*, 7> names = {"Samstag",  "Sonntag",    "Montag", "Dienstag",
                                                   "Mittwoch", "Donnerstag", "Freitag"};
  if (weekday < 0 || weekday > 6) return {};
  return names[weekday];
}

std::string MonthName(int month, bool abbreviated) {
  static const std::array<std::string, 12> names = [] {
    std::array<std::string, 12> n = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    for (auto& name : n) name = Utf8ToAnsi(name);
    return n;
  }();
  if (month < 1 || month > 12) return {};
  const std::string& name = names[month - 1];
  if (!abbreviated || month == 5) return name;
  return name.substr(0, 3) + ".";
}

std::string DayText(const DateKey& key) {
  if (key.empty()) return {};
  return std::to_string(key.day);
}

std::string YearText(const DateKey& key) {
  if (key.empty()) return {};
  return ZeroPadded(YearOf(key), 4);
}

std::string ShortDateText(const DateKey& key) {
  if (key.empty()) return {};
  return ZeroPadded(key.day, 2) + "." + ZeroPadded(key.month, 2) + "." + YearText(key);
}

std::string LongDateText(const DateKey& key, bool abbreviated) {
  if (key.empty()) return {};
  // Put together in one string: a year of day pages writes one for nearly every person.
  const int year = YearOf(key);
  char digits[16];
  const std::string_view yearPart(
      digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, year).ptr - digits));
  if (key.month != 0) {
    std::string out;
    out.reserve(24);
    if (key.day != 0) {
      char day[8];
      out.append(day, static_cast<size_t>(std::to_chars(day, day + sizeof day, static_cast<int>(key.day)).ptr - day));
      out.append(". ");
    }
    out.append(MonthName(key.month, abbreviated)).append(" ").append(yearPart);
    return out;
  }
  if (year >= 1500) return std::string(yearPart);
  if (year >= 1) return "um " + std::string(yearPart);
  return {};
}

std::string WeekNumberText(const DateKey& key, bool mondayWeeks) {
  if (key.empty()) return {};
  return std::to_string(WeekNumber(key, mondayWeeks));
}

std::string DayOfYearText(const DateKey& key) {
  if (key.empty()) return {};
  std::string text = std::to_string(DayOfYear(key));
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

std::string YearDistanceText(int shownYear, int entryYear) {
  const int d = shownYear - entryYear;
  const int distance = std::abs(d);
  const bool jubilee =
      d % 100 == 0 || std::find(JubileeDistances.begin(), JubileeDistances.end(), distance) != JubileeDistances.end();
  if (!jubilee) return {};
  if (d == 0) return "Heute";
  std::string text = d > 0 ? "Vor " : "In ";
  text += std::to_string(distance) + " Jahr";
  if (distance > 1) text += "en";
  return text;
}

}  // namespace kalvora
