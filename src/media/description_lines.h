// The description under a picture or in the sound window, split into lines for a width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// The width of a text in the window's font.
using TextWidth = std::function<int(std::string_view)>;

// A line is the longest start of the rest that stays within `width`, ending before a "\"
// (a forced break, not shown) or before the last blank before the point where the text gets
// too wide (the blank is dropped). A word that alone is wider than `width` is broken where it
// gets too wide, with at least one character on the line, so that every text is placed.
std::vector<std::string> SplitDescription(std::string_view text, int width, const TextWidth& measure);

}  // namespace kalvora
