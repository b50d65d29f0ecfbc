#include "calendar/text_utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace kalvora {

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
  if (!search.empty()) {
    std::size_t at = text.find(search);
    while (at != std::string::npos) {
      text.replace(at, search.size(), replacement);
      at = text.find(search, at + replacement.size());
    }
  }
  if (text.size() > MaxTextLength) text.resize(MaxTextLength);
}

void TrimLeadingBlanks(std::string& text) {
  std::size_t lead = 0;
  while (text.size() - lead > 1 && text[lead] == ' ') ++lead;
  text.erase(0, lead);
}

std::string NextToken(std::string& rest, char separator) {
  std::string token;
  const std::size_t at = rest.find(separator);
  if (at == std::string::npos) {
    token = std::move(rest);
    rest.clear();
  } else {
    token = rest.substr(0, at);
    rest.erase(0, at + 1);
  }
  TrimLeadingBlanks(token);
  return token;
}

void PadRight(std::string& text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
}

std::string DisplayName(std::string_view storedName) {
  const std::size_t comma = storedName.find(',');
  if (comma == std::string_view::npos) return std::string(storedName);
  const std::string_view surname = storedName.substr(0, comma);
  std::string_view given = storedName.substr(comma + 1);
  while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
  // A name stored with nothing after the comma shows the surname alone, not a stray blank.
  if (given.empty()) return std::string(surname);
  std::string shown(given);
  if (given.back() != '\'' && given.back() != '-') shown += ' ';
  shown += surname;
  return shown;
}

std::string ZeroPadded(int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

namespace {

template <typename T>
T ParseDecimal(std::string_view text, std::size_t maxChars) {
  if (text.size() > maxChars) text = text.substr(0, maxChars);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');  // at most 10 digits: no overflow of 64 bits
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return 0;
  return static_cast<T>(value);
}

}  // namespace

int32_t TextToInt32(std::string_view text) { return ParseDecimal<int32_t>(text, 10); }
int16_t TextToInt16(std::string_view text) { return ParseDecimal<int16_t>(text, 5); }
uint8_t TextToByte(std::string_view text) { return ParseDecimal<uint8_t>(text, 3); }

std::string Int32ToText(int32_t n) { return std::to_string(n); }
std::string Int16ToText(int16_t n) { return std::to_string(n); }
std::string Word16ToText(uint16_t n) { return std::to_string(n); }
std::string ByteToText(uint8_t n) { return std::to_string(n); }

std::string Word16Key(uint16_t n) { return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)}; }

uint16_t KeyWord16(std::string_view key) {
  const unsigned high = key.size() > 0 ? static_cast<uint8_t>(key[0]) : 0;
  const unsigned low = key.size() > 1 ? static_cast<uint8_t>(key[1]) : 0;
  return static_cast<uint16_t>(high * 256 + low);
}

std::string Int32Key(int32_t n) {
  if (n < 0) n = 0;
  return Word16Key(static_cast<uint16_t>(n / 65535)) + Word16Key(static_cast<uint16_t>(n % 65535));
}

int32_t KeyInt32(std::string_view key) {
  const int64_t high = KeyWord16(key);
  const int64_t low = KeyWord16(key.size() > 2 ? key.substr(2) : std::string_view{});
  const int64_t value = high * 65535 + low;
  // Only a damaged key can exceed the 32-bit range.
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

const char* ToZeroTerminated(std::string_view text) {
  static std::array<char, MaxTextLength + 1> buffer;
  const std::size_t n = std::min(text.size(), MaxTextLength);
  std::memcpy(buffer.data(), text.data(), n);
  buffer[n] = '\0';
  return buffer.data();
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out += '/';
  return out += name;
}

}  // namespace kalvora
