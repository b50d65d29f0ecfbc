#include "almanac/holiday_rules.h"

#include <algorithm>

#include "calendar/feasts.h"
#include "calendar/moon_zodiac.h"

namespace kalvora {
namespace {

constexpr int kFullMoon = 5;

uint8_t RuleByte(std::string_view rule, size_t i) { return i < rule.size() ? static_cast<uint8_t>(rule[i]) : 0; }

}  // namespace

bool HolidayFallsOn(const HolidayRecord& h, const DateKey& date, bool signAtEndOfDay) {
  return HolidayRuleFallsOn(h.RuleType, h.Rule, date, signAtEndOfDay);
}

bool HolidayRuleFallsOn(uint8_t ruleType, std::string_view h, const DateKey& date, bool signAtEndOfDay) {
  const DayNumber today = DayNumberOf(date);
  const int year = YearOf(date);
  switch (ruleType) {
    case 5: {
      const int n = RuleByte(h, 1);
      const DayNumber d = RuleByte(h, 0) == '+' ? today - n : today + n;
      return MoonPhaseAndSign(DateKeyOf(d), signAtEndOfDay).phase == kFullMoon;
    }
    case 4: {
      const int n = RuleByte(h, 1);
      const int d = today - EasterDayNumber(year);
      return d == (RuleByte(h, 0) == '-' ? -n : n);
    }
    case 3: {
      if (RuleByte(h, 2) != WeekdayOf(today)) return false;
      const int month = RuleByte(h, 0);
      const int day = RuleByte(h, 1);
      DayNumber from = DayNumberOfYmd(year, month, day);
      if (from > today) from = DayNumberOfYmd(year - 1, month, day);
      return today - from >= 0 && today - from <= 6;
    }
    case 2: {
      if (RuleByte(h, 0) != date.month || RuleByte(h, 1) != WeekdayOf(today)) return false;
      const int n = RuleByte(h, 2);
      if (n == 0) return date.day + 7 > DaysInMonth(date);
      return n <= 4 && (date.day - 1) / 7 + 1 == n;
    }
    case 1:
      return RuleByte(h, 0) == date.month && RuleByte(h, 1) == date.day;
    default:
      return false;
  }
}

std::vector<StoredEntry<HolidayRecord>> HolidaysOfDay(const AlmanacFiles& files, const DateKey& date,
                                                      bool signAtEndOfDay) {
  // The dated candidates are read; of the movable rules only those that fall on the day. The
  // order is that of reading every candidate: the index's order, then sorted by rule type.
  auto candidates = files.DatedHolidayCandidates(date.month, date.day);
  for (const AlmanacFiles::MovableHolidayRule& rule : files.MovableHolidayRules()) {
    if (!HolidayRuleFallsOn(rule.ruleType, rule.rule, date, signAtEndOfDay)) continue;
    StoredEntry<HolidayRecord> entry{rule.reference, {}};
    if (files.ReadHoliday(rule.reference, entry.record)) candidates.push_back(std::move(entry));
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.record.RuleType > b.record.RuleType; });
  std::vector<StoredEntry<HolidayRecord>> out;
  for (auto& stored : candidates) {
    if (HolidayFallsOn(stored.record, date, signAtEndOfDay)) out.push_back(std::move(stored));
  }
  return out;
}

}  // namespace kalvora
