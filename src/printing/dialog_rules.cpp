/*
 * Checks and formats the texts of number edits and style lists, keeping no state between calls.
 * EditLengthLimit bounds what can be typed and AcceptsNumberCharacter filters single characters,
 * but only NumberInRange decides whether the whole text is a number in the range. Other functions
 * turn style values into German display text or pick a face from a list.
 */
#include "printing/dialog_rules.h"

#include <cctype>
#include <charconv>

#include "calendar/code_pages.h"

namespace kalvora {

NumberRange PageEditRange(int pages) { return NumberRange{1, pages <= 0 ? 32767 : pages}; }

int EditLengthLimit(const NumberRange& range, bool unlimited) {
  if (unlimited) return 0;
  if (range.maximum > 9999) return 5;
  return static_cast<int>(std::to_string(range.maximum).size());
}

bool AcceptsNumberCharacter(char c) {
  // Umlauts and other characters above 0x7f are negative where char is signed; without the cast
  // they would pass as control characters below 0x20.
  const auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7f) return true;  // not printable: editing keys go through
  return std::isdigit(u) || c == ' ' || c == '\'' || c == '+' || c == '-';
}

std::optional<long> NumberInRange(std::string_view text, const NumberRange& range) {
  std::string digits;
  for (char c : text)
    if (c != ' ' && c != '\'') digits += c;
  // from_chars takes a minus but no plus, so one leading plus is dropped: "+1'000" is read as
  // 1000.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  long value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // Leftover characters as in "12-3" stop ptr before the end, and a value too big for long sets
  // ec; neither counts as a number.
  if (ec != std::errc() || ptr != end || value < range.minimum || value > range.maximum) return std::nullopt;
  return value;
}

std::string RangeMessage(const NumberRange& range) {
  return "Wert nicht im Bereich (" + std::to_string(range.minimum) + "-" + std::to_string(range.maximum) + ").";
}

const std::array<std::string_view, 5> PrintStyleNames = {"Haupttitel", "Titeltext", "Rubriktitel", "Rubriktext",
                                                         "Seitennummern"};

std::string ColorName(int index) {
  static const std::array<std::string_view, 16> names = {
      "Schwarz",  "Dunkelrot", "Dunkelgrün", "Oliv", "Dunkelblau", "Violett", "Blaugrün", "Grau",
      "Hellgrau", "Rot",       "Grün",       "Gelb", "Blau",       "Magenta", "Cyan",     "Weiß"};
  if (index < 0 || index >= static_cast<int>(names.size())) return {};
  return Utf8ToAnsi(names[static_cast<std::size_t>(index)]);
}

std::string AttributesText(const PrintFontStyle& style) {
  std::string text;
  if (style.bold) text += "Fett, ";
  if (style.italic) text += "Kursiv, ";
  if (style.underline) text += "Unterstrichen, ";
  if (text.empty()) return "Normal";
  // Every name was added with ", " behind it, so the last two characters go.
  text.resize(text.size() - 2);
  return text;
}

namespace {
std::string Millimetres(int tenths) {
  std::string text = std::to_string(tenths / 10);
  // 30 gives "3 mm" and 5 gives "0.5 mm".
  if (tenths % 10 != 0) text += "." + std::to_string(std::abs(tenths % 10));
  return text + " mm";
}
}  // namespace

std::string SpacingText(const PrintFontStyle& style) {
  return "Z: " + Millimetres(style.lineSpacing) + " / V: " + Millimetres(style.spaceBefore) +
         " / N: " + Millimetres(style.spaceAfter);
}

int FaceIndex(const std::vector<std::string>& faces, std::string_view face) {
  if (faces.empty()) return -1;
  const auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string wanted = lower(face);
  // rfind from position 0 can match only at the start: "times" picks "Times New Roman" but not
  // "Old Times".
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (!wanted.empty() && lower(faces[i]).rfind(wanted, 0) == 0) return static_cast<int>(i);
  return 0;
}

}  // namespace kalvora
