#include "almanac/holiday_rule_text.h"

#include "calendar/calendar_texts.h"

namespace kalvora {
namespace {

constexpr size_t kMaxLength = 50;

std::string Number(int n) { return std::to_string(n).substr(0, 2); }

std::string Offset(int days, uint8_t sign, const char* what) {
  const std::string n = Number(days);
  return n + (n == "1" ? " Tag " : " Tage ") + (sign == '+' ? "nach" : "vor") + what;
}

}  // namespace

std::string HolidayRuleText(uint8_t type, std::string_view rule) {
  auto r = [&](size_t i) { return i <= rule.size() ? static_cast<uint8_t>(rule[i - 1]) : 0; };
  std::string out;
  switch (type) {
    case 1:
      out = Number(r(2)) + ". " + MonthName(r(1), false);
      break;
    case 2:
      out = (r(3) != 0 ? Number(r(3)) + "." : std::string("Letzter")) + " " + WeekdayName(r(2)) + " im " +
            MonthName(r(1), false);
      break;
    case 3:
      out = WeekdayName(r(3)) + " nach dem " + Number(r(2)) + ". " + MonthName(r(1), false);
      break;
    case 4:
      if (r(2) != 0) out = Offset(r(2), static_cast<uint8_t>(r(1)), " Ostern");
      break;
    case 5:
      out = r(2) == 0 ? std::string("An Vollmondtagen") : Offset(r(2), static_cast<uint8_t>(r(1)), " Vollmond");
      break;
    default:
      break;
  }
  if (out.size() > kMaxLength) out.resize(kMaxLength);
  return out;
}

}  // namespace kalvora
