/*
 * Expands packed text straight into folded characters. The text is a run of 4-bit codes, the high
 * half of each byte first: 0 to 14 pick a character from the current unpack table, while 15
 * announces a raw byte held in the next two codes. Lookup tables do the conversion and folding,
 * and the double-S step comes last, working on text already cut to its maximum length.
 */
#include "search/folded_text.h"

#include <array>

#include "calendar/code_pages.h"
#include "calendar/packed_text.h"
#include "calendar/search_key.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

// DOS byte to folded program character.
const std::array<char, 256>& FoldOem() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(c)] = FoldChar(OemToAnsiText(std::string(1, static_cast<char>(c)))[0]);
    return t;
  }();
  return table;
}

}  // namespace

namespace {

// The unpack loop of UnpackText, writing folded characters.
void Fold(std::string_view packed, std::string& out) {
  const std::array<char, 256>& fold = FoldOem();
  const UnpackTable& table = CurrentUnpackTable();
  std::array<char, 15> folded_table{};
  for (size_t i = 0; i < table.size(); ++i) folded_table[i] = fold[static_cast<uint8_t>(table[i])];
  // A code yields at most one character, so twice the packed size is room enough for the unchecked
  // writes through `to`.
  out.resize(packed.size() * 2);
  char* const begin = out.data();
  char* to = begin;
  const size_t codes = packed.size() * 2;
  bool last_is_filler = false;
  for (size_t k = 0; k < codes;) {
    const auto b = static_cast<uint8_t>(packed[k / 2]);
    const int c = k % 2 == 0 ? b >> 4 : b & 0x0F;
    ++k;
    char ch;
    if (c < 15) {
      // Compared before folding, because different characters can fold to the same one. The bytes
      // F4 10 hold the codes 15, 4, 1, 0: raw byte 0x41, then a filler that is dropped below.
      last_is_filler = c == 0 || table[static_cast<size_t>(c)] == table[0];
      ch = folded_table[static_cast<size_t>(c)];
    } else {
      // A raw byte needs two more codes; a text that breaks off before them ends with the last
      // complete character.
      if (k + 2 > codes) break;
      const auto hb = static_cast<uint8_t>(packed[k / 2]);
      const int high = k % 2 == 0 ? hb >> 4 : hb & 0x0F;
      ++k;
      const auto lb = static_cast<uint8_t>(packed[k / 2]);
      const int low = k % 2 == 0 ? lb >> 4 : lb & 0x0F;
      ++k;
      const char raw = static_cast<char>(high * 16 + low);
      last_is_filler = raw == table[0];
      ch = fold[static_cast<uint8_t>(raw)];
    }
    *to++ = ch;
  }
  out.resize(static_cast<size_t>(to - begin));
  // The filler of a half-used last byte is table[0]; the unpacked text drops it once at the end.
  if (last_is_filler && !out.empty()) out.pop_back();
  if (out.size() > MaxTextLength) out.resize(MaxTextLength);
}

}  // namespace

void FoldShippedChars(std::string_view packed, std::string& out) { Fold(packed, out); }

// Compacts in place, which works because `to` never overtakes `from`. "SSS" becomes "ßS", and a
// text without "SS" is left untouched.
void FoldDoubleS(std::string& folded) {
  static const char sharp_s = Utf8ToAnsi("\xC3\x9F")[0];
  size_t to = folded.find("SS");
  if (to == std::string::npos) return;
  for (size_t from = to; from < folded.size(); ++from) {
    if (folded[from] == 'S' && from + 1 < folded.size() && folded[from + 1] == 'S') {
      folded[to++] = sharp_s;
      ++from;
    } else {
      folded[to++] = folded[from];
    }
  }
  folded.resize(to);
}

void FoldShippedText(std::string_view packed, std::string& out) {
  Fold(packed, out);
  FoldDoubleS(out);
}

}  // namespace kalvora
