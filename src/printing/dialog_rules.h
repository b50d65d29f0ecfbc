// The rules of the printing dialogs that need no window: the number edits of the options
// dialog and the texts of the style dialogs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace kalvora {

struct NumberRange {
  long minimum = 1;
  long maximum = 1;
};

// First and last page: 1 to pages, or 1 to 32767 when the count is not known.
NumberRange PageEditRange(int pages);
inline constexpr NumberRange kCopiesRange{1, 999};
// How many characters an edit takes: the digits of its maximum (a maximum above 9999
// counts as 5); 0 means no limit.
int EditLengthLimit(const NumberRange& range, bool unlimited = false);
// Typing lets through digits, blank, apostrophe, "+" and "-" of the printable characters.
bool AcceptsNumberCharacter(char c);
// The value of an edit's text when it is a number within the range.
std::optional<long> NumberInRange(std::string_view text, const NumberRange& range);
// "Wert nicht im Bereich (1-999)."
std::string RangeMessage(const NumberRange& range);

// The style names of the style dialog, 0 to 4.
extern const std::array<std::string_view, 5> PrintStyleNames;
// The German name of a ColorTable colour; empty outside 0..15. Windows-1252.
std::string ColorName(int index);
// "Fett, Kursiv" or "Normal".
std::string AttributesText(const PrintFontStyle& style);
// "Z: 0 mm / V: 3 mm / N: 0.5 mm"
std::string SpacingText(const PrintFontStyle& style);
// The entry of a face list that the style's face selects: the first that starts with it
// (case ignored), else the first; -1 for an empty list.
int FaceIndex(const std::vector<std::string>& faces, std::string_view face);

}  // namespace kalvora
