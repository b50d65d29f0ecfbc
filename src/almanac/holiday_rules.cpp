#include "almanac/holiday_rules.h"

#include <algorithm>

#include "calendar/feasts.h"
#include "calendar/moon_zodiac.h"

namespace kalvora {
namespace {

constexpr int kFullMoon = 5;

uint8_t RuleByte(std::string_view rule, size_t i) { return i < rule.size() ? static_cast<uint8_t>(rule[i]) : 0; }

// What every rule asks of the day, reckoned once for all the rules tested against it: a day
// tests some six hundred Easter rules, and each used to reckon Easter anew.
struct RuleDay {
  explicit RuleDay(const DateKey& d) : date(d), today(DayNumberOf(d)), year(YearOf(d)), weekday(WeekdayOf(today)) {}
  DayNumber Easter() {
    if (!easterKnown) {
      easter = EasterDayNumber(year);
      easterKnown = true;
    }
    return easter;
  }
  DateKey date;
  DayNumber today;
  int year;
  int weekday;
  DayNumber easter = 0;
  bool easterKnown = false;
};

bool RuleFallsOn(uint8_t ruleType, std::string_view h, RuleDay& day, bool signAtEndOfDay) {
  const DayNumber today = day.today;
  const int year = day.year;
  const DateKey& date = day.date;
  switch (ruleType) {
    case 5: {
      const int n = RuleByte(h, 1);
      const DayNumber d = RuleByte(h, 0) == '+' ? today - n : today + n;
      return MoonPhaseAndSign(DateKeyOf(d), signAtEndOfDay).phase == kFullMoon;
    }
    case 4: {
      const int n = RuleByte(h, 1);
      const int d = today - day.Easter();
      return d == (RuleByte(h, 0) == '-' ? -n : n);
    }
    case 3: {
      if (RuleByte(h, 2) != day.weekday) return false;
      const int month = RuleByte(h, 0);
      const int dayOfMonth = RuleByte(h, 1);
      DayNumber from = DayNumberOfYmd(year, month, dayOfMonth);
      if (from > today) from = DayNumberOfYmd(year - 1, month, dayOfMonth);
      return today - from >= 0 && today - from <= 6;
    }
    case 2: {
      if (RuleByte(h, 0) != date.month || RuleByte(h, 1) != day.weekday) return false;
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

}  // namespace

bool HolidayFallsOn(const HolidayRecord& h, const DateKey& date, bool signAtEndOfDay) {
  return HolidayRuleFallsOn(h.RuleType, h.Rule, date, signAtEndOfDay);
}

bool HolidayRuleFallsOn(uint8_t ruleType, std::string_view rule, const DateKey& date, bool signAtEndOfDay) {
  RuleDay day(date);
  return RuleFallsOn(ruleType, rule, day, signAtEndOfDay);
}

std::vector<StoredEntry<HolidayRecord>> HolidaysOfDay(const AlmanacFiles& files, const DateKey& date,
                                                      bool signAtEndOfDay, Status* status) {
  Status failure;
  // Of the kept rules only the records that fall on the day are read, the full-moon rules
  // first and so on down to the n-th weekdays, each type in the index's order; the fixed dates
  // follow. This is the order of reading every candidate and sorting by rule type.
  RuleDay day(date);
  std::vector<const AlmanacFiles::MovableHolidayRule*> falling;
  Status rules;
  for (const AlmanacFiles::MovableHolidayRule& rule : files.MovableHolidayRules(&rules)) {
    const bool falls = rule.ruleType == 4 ? rule.easterDistance == day.today - day.Easter()
                                          : RuleFallsOn(rule.ruleType, rule.rule, day, signAtEndOfDay);
    if (falls) falling.push_back(&rule);
  }
  std::stable_sort(falling.begin(), falling.end(),
                   [](const auto* a, const auto* b) { return a->ruleType > b->ruleType; });
  if (!rules.ok()) failure = rules;
  std::vector<StoredEntry<HolidayRecord>> out;
  for (const AlmanacFiles::MovableHolidayRule* rule : falling) {
    StoredEntry<HolidayRecord> entry{rule->reference, {}};
    Status read;
    if (!files.ReadHoliday(rule->reference, entry.record, &read)) {
      failure = read;
      continue;
    }
    if (RuleFallsOn(entry.record.RuleType, entry.record.Rule, day, signAtEndOfDay)) out.push_back(std::move(entry));
  }
  Status fixed;
  for (auto& stored : files.FixedDateHolidays(date.month, date.day, &fixed)) {
    if (RuleFallsOn(stored.record.RuleType, stored.record.Rule, day, signAtEndOfDay)) out.push_back(std::move(stored));
  }
  if (!fixed.ok()) failure = fixed;
  if (status) *status = failure;
  return out;
}

}  // namespace kalvora
