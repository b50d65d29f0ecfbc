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

namespace {

// Unpacks, putting every character through `map` (the identity, or a code page's table) on the
// way, so that a shipped text is unpacked and converted in one pass.
template <typename Map>
std::string Unpack(std::string_view packed, const UnpackTable& table, Map map) {
  // Every code yields at most one character, so the text fits in twice the packed length; it
  // is gathered on the stack and copied once, not grown a character at a time.
  char local[2 * 256];
  std::unique_ptr<char[]> large;
  char* text = local;
  if (packed.size() > 256) {
    large = std::make_unique<char[]>(2 * packed.size());
    text = large.get();
  }
  char mapped[15];
  for (std::size_t i = 0; i < table.size(); ++i) mapped[i] = map(table[i]);
  // escape: 0 outside an escape, 1 waiting for its high half, 2 for its low half.
  int escape = 0;
  int high = 0;
  std::size_t n = 0;
  // The last character written before it was mapped, for the filler test at the end.
  char last = 0;
  auto step = [&](int c) {
    if (escape == 1) {
      high = c;
      escape = 2;
    } else if (escape == 2) {
      last = static_cast<char>(high * 16 + c);
      text[n++] = map(last);
      escape = 0;
    } else if (c < 15) {
      last = table[static_cast<std::size_t>(c)];
      text[n++] = mapped[c];
    } else {
      escape = 1;
    }
  };
  for (const char byte : packed) {
    const int b = static_cast<uint8_t>(byte);
    if (escape == 0 && b < 0xF0 && (b & 0x0F) != 0x0F) {
      // The common byte: two table characters.
      text[n++] = mapped[b >> 4];
      text[n++] = mapped[b & 0x0F];
      last = table[static_cast<std::size_t>(b & 0x0F)];
      continue;
    }
    step(b >> 4);
    step(b & 0x0F);
  }
  // An escape cut off at the end (damaged data) yields nothing.
  if (n > 0 && last == table[0]) --n;
  return std::string(text, std::min(n, MaxTextLength));
}

}  // namespace

std::string UnpackText(std::string_view packed, const UnpackTable& table) {
  return Unpack(packed, table, [](char c) { return c; });
}

std::string UnpackMappedText(std::string_view packed, const UnpackTable& table, const std::array<char, 256>& map) {
  return Unpack(packed, table, [&map](char c) { return map[static_cast<uint8_t>(c)]; });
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
