#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kalvora {

// Packed texts hold two 4-bit codes per byte, the high half first. Codes 0..14 stand for the
// 15 most frequent characters of the texts; code 15 escapes one character given by the next
// two codes (high half, low half). Entry 0 doubles as the filler of a half-used last byte.
using UnpackTable = std::array<char, 15>;

// The table of the built-in packed texts, and of data files that do not bring their own.
// Its first entry is the blank: no stored text ends in a blank, so the filler is never
// mistaken for a character of the text.
const UnpackTable& DefaultUnpackTable();

// The table in use for UnpackText(packed). The data files of the almanac set it when they
// are opened; until then it is the default table.
const UnpackTable& CurrentUnpackTable();
void SetUnpackTable(const UnpackTable& table);

// Unpacks with the given table; the result is cut to 255 characters. Truncated data (ending
// inside an escape) is read up to the last whole character.
std::string UnpackText(std::string_view packed, const UnpackTable& table);
std::string UnpackText(std::string_view packed);
// The same with every character put through `map` on the way (a code page's table).
std::string UnpackMappedText(std::string_view packed, const UnpackTable& table, const std::array<char, 256>& map);

// The inverse, for the data compiler and for the program's own built-in texts. Returns false
// when the text cannot be packed so that it unpacks to itself: when it ends in table[0] and
// has an even length (UnpackText would drop that last character), when it is longer than 255
// characters (UnpackText would cut it), or when the packed form would exceed 255 bytes.
bool PackText(std::string_view text, const UnpackTable& table, std::string& packed);

}  // namespace kalvora
