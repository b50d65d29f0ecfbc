#include "calendar/packed_text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "calendar/text_utils.h"

namespace kalvora {

namespace {

UnpackTable& MutableCurrentTable() {
  static UnpackTable table = DefaultUnpackTable();
  return table;
}

int CodeOf(const UnpackTable& table, char c) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i] == c) return static_cast<int>(i);
  return -1;
}

}  // namespace

const UnpackTable& DefaultUnpackTable() {
  // The most frequent letters of German almanac texts, blank first.
  static const UnpackTable table = {' ', 'e', 'n', 'i', 'r', 's', 't', 'a', 'h', 'd', 'u', 'l', 'c', 'g', 'm'};
  return table;
}

const UnpackTable& CurrentUnpackTable() { return MutableCurrentTable(); }

void SetUnpackTable(const UnpackTable& table) { MutableCurrentTable() = table; }

std::string UnpackText(std::string_view packed, const UnpackTable& table) {
  // Every code yields at most one character, so the text fits in twice the packed length; it
  // is gathered on the stack and copied once, not grown a character at a time.
  char local[2 * 256];
  std::unique_ptr<char[]> large;
  char* text = local;
  if (packed.size() > 256) {
    large = std::make_unique<char[]>(2 * packed.size());
    text = large.get();
  }
  const std::size_t codes = packed.size() * 2;
  auto code = [&](std::size_t k) {
    const auto b = static_cast<uint8_t>(packed[k / 2]);
    return k % 2 == 0 ? b >> 4 : b & 0x0F;
  };
  std::size_t n = 0;
  std::size_t k = 0;
  while (k < codes) {
    const int c = code(k++);
    if (c < 15) {
      text[n++] = table[static_cast<std::size_t>(c)];
    } else {
      if (k + 2 > codes) break;  // damaged: the escape is cut off
      const int high = code(k++);
      const int low = code(k++);
      text[n++] = static_cast<char>(high * 16 + low);
    }
  }
  if (n > 0 && text[n - 1] == table[0]) --n;
  return std::string(text, std::min(n, MaxTextLength));
}

std::string UnpackText(std::string_view packed) { return UnpackText(packed, CurrentUnpackTable()); }

bool PackText(std::string_view text, const UnpackTable& table, std::string& packed) {
  packed.clear();
  // UnpackText cuts its result at the longest text, so a longer one cannot come back whole,
  // however well it packs.
  if (text.size() > MaxTextLength) return false;
  // Every character takes an odd number of codes (1 or 3), so the count of codes is even
  // exactly when the length is; then no filler follows and a final table[0] would be lost.
  if (!text.empty() && text.back() == table[0] && text.size() % 2 == 0) return false;
  std::vector<uint8_t> codes;
  codes.reserve(text.size() * 3 + 1);
  for (char c : text) {
    const int code = CodeOf(table, c);
    if (code >= 0) {
      codes.push_back(static_cast<uint8_t>(code));
    } else {
      const auto b = static_cast<uint8_t>(c);
      codes.push_back(15);
      codes.push_back(b >> 4);
      codes.push_back(b & 0x0F);
    }
  }
  if (codes.size() % 2 != 0) codes.push_back(0);
  if (codes.size() / 2 > MaxTextLength) return false;
  for (std::size_t i = 0; i < codes.size(); i += 2) packed += static_cast<char>((codes[i] << 4) | codes[i + 1]);
  return true;
}

}  // namespace kalvora
