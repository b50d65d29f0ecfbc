// The program's own printed texts, kept packed like the texts of the data files.
#pragma once

#include <string_view>

namespace kalvora {

inline constexpr int kOrderFormLines = 64;

// Line 1..64 of the order form, packed; empty outside that range.
std::string_view PackedOrderFormLine(int line);
// The footer line of the sheets, packed.
std::string_view PackedFooterText();

}  // namespace kalvora

namespace kalvora {

// The version text the order form names.
inline constexpr std::string_view kVersionText = "3.01 / 4.8.1994";

}  // namespace kalvora
