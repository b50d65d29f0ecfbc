#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora {

// Texts are Windows-1252 byte strings; record texts hold at most this many characters.
inline constexpr std::size_t MaxTextLength = 255;

// Replaces every occurrence of `search` from left to right; the search goes on behind the
// inserted text, so a replacement is never searched again. An empty search changes nothing.
// The result is cut to MaxTextLength.
void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);

// Splits off the text before the first `separator`; `rest` keeps what follows it. Without a
// separator the whole rest is the token and rest becomes empty. Leading blanks of the token go,
// but a token of blanks keeps one blank.
std::string NextToken(std::string& rest, char separator);

// A file name in a directory: "dir/name"; an empty directory or one ending in "/" is taken
// as it stands.
std::string JoinPath(std::string_view dir, std::string_view name);

// Removes leading blanks while the text is longer than one character.
void TrimLeadingBlanks(std::string& text);

// Appends blanks up to `length`; a longer text stays as it is.
void PadRight(std::string& text, std::size_t length);

// "Surname, Given names" as "Given names Surname"; "Ville, d'" as "d'Ville".
std::string DisplayName(std::string_view storedName);

// The number right-aligned in `width` characters with leading zeros (05, 0994).
std::string ZeroPadded(int number, int width);

// Text to number: an optional sign and decimal digits, leading blanks allowed. Only the first
// 10, 5 or 3 characters are read. Anything else, or a value that does not fit the type, is 0.
int32_t TextToInt32(std::string_view text);
int16_t TextToInt16(std::string_view text);
uint8_t TextToByte(std::string_view text);

std::string Int32ToText(int32_t n);
std::string Int16ToText(int16_t n);
std::string Word16ToText(uint16_t n);
std::string ByteToText(uint8_t n);

// Index keys of numbers: big-endian byte pairs, so that keys of equal length sort like the
// numbers. Int32Key splits by 65535 (not 65536) as the stored indexes were built; a negative
// number is keyed as 0. Short keys read the missing bytes as 0.
std::string Word16Key(uint16_t n);
uint16_t KeyWord16(std::string_view key);
std::string Int32Key(int32_t n);
int32_t KeyInt32(std::string_view key);

inline int16_t Max(int16_t a, int16_t b) { return a > b ? a : b; }

// A zero-terminated copy of at most MaxTextLength characters for C interfaces. It lives in one
// shared buffer and is valid until the next call.
const char* ToZeroTerminated(std::string_view text);

}  // namespace kalvora
