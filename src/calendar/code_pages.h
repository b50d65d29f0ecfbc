#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kalvora {

// Our own tables of the two code pages the program meets: DOS code page 850, in which the
// shipped almanac texts are stored, and Windows-1252, the code page of every text inside the
// program. All conversions keep one byte per character, so lengths and offsets stay valid.

// DOS (CP850) to Windows-1252. The few DOS characters Windows-1252 lacks (box drawing, shades)
// become the nearest ASCII picture: + - | #.
std::string OemToAnsiText(std::string_view oem);
// The same on a text of one's own, without a copy.
void OemToAnsiInPlace(std::string& text);
// The Windows-1252 byte of each DOS byte, as the two above convert them.
const std::array<char, 256>& OemToAnsiMap();

// Windows-1252 to CP850: the data compiler's direction. A character CP850 lacks becomes "?",
// and `exact` (when given) is set to false.
std::string AnsiToOemText(std::string_view ansi, bool* exact = nullptr);

// UTF-8 to Windows-1252, the way core code writes its German literals. A character outside
// Windows-1252, or a byte that is not valid UTF-8, becomes "?" and clears `exact`.
std::string Utf8ToAnsi(std::string_view utf8, bool* exact = nullptr);

// Windows-1252 to UTF-8. The five unassigned bytes map to the C1 controls of the same value,
// so every text survives the round trip.
std::string AnsiToUtf8(std::string_view ansi);

// Appends one code point in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// True when the text is well-formed UTF-8 (shortest forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// Unicode code point of a Windows-1252 byte, and the byte of a code point (-1 when absent).
char32_t AnsiToCodePoint(unsigned char c);
int CodePointToAnsi(char32_t cp);

}  // namespace kalvora
