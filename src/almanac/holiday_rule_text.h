// The rule of a holiday in words ("2. Sonntag im Mai", "39 Tage nach Ostern").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora {

// Up to 50 characters; empty for an unknown rule type.
std::string HolidayRuleText(uint8_t ruleType, std::string_view rule);

}  // namespace kalvora
