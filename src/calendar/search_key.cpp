#include "calendar/search_key.h"

#include <array>

#include "calendar/code_pages.h"
#include "calendar/text_utils.h"

namespace kalvora {

namespace {

using CharMap = std::array<char, 256>;

CharMap Identity() {
  CharMap map{};
  for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(c);
  return map;
}

// Sets map[c] = to for every character of the UTF-8 literal `from`.
void MapAll(CharMap& map, std::string_view from, char to) {
  for (char c : Utf8ToAnsi(from)) map[static_cast<unsigned char>(c)] = to;
}

const CharMap& UpperAnsiMap() {
  static const CharMap map = [] {
    CharMap m = Identity();
    for (int c = 'a'; c <= 'z'; ++c) m[c] = static_cast<char>(c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) m[c] = static_cast<char>(c - 32);  // not the division sign
    m[0x9A] = '\x8A';                                   // š Š
    m[0x9C] = '\x8C';                                   // œ Œ
    m[0x9E] = '\x8E';                                   // ž Ž
    m[0xFF] = '\x9F';                                   // ÿ Ÿ
    return m;
  }();
  return map;
}

const CharMap& FoldMap() {
  static const CharMap map = [] {
    CharMap m = Identity();
    MapAll(m, "äáàâåÄÁÀÂÅ", 'A');
    MapAll(m, "çÇ", 'C');
    MapAll(m, "ëéèêËÉÈÊ", 'E');
    MapAll(m, "ïíìîÏÍÌÎ", 'I');
    MapAll(m, "ñÑ", 'N');
    MapAll(m, "öóòôÖÓÒÔ", 'O');
    MapAll(m, "üúùûÜÚÙÛ", 'U');
    for (char& c : m) c = UpperAnsiChar(c);
    return m;
  }();
  return map;
}

const CharMap& UpperMap() {
  static const CharMap map = [] {
    CharMap m = Identity();
    for (int c = 'a'; c <= 'z'; ++c) m[c] = static_cast<char>(c - 32);
    const std::string small = Utf8ToAnsi("äåéöüçñ");
    const std::string capital = Utf8ToAnsi("ÄÅÉÖÜÇÑ");
    for (std::size_t i = 0; i < small.size(); ++i) m[static_cast<unsigned char>(small[i])] = capital[i];
    MapAll(m, "áàâ", 'A');
    MapAll(m, "ëèê", 'E');
    MapAll(m, "ïíìî", 'I');
    MapAll(m, "óòô", 'O');
    MapAll(m, "úùû", 'U');
    MapAll(m, "ÿ", 'Y');
    return m;
  }();
  return map;
}

}  // namespace

char UpperAnsiChar(char c) { return UpperAnsiMap()[static_cast<unsigned char>(c)]; }

char FoldChar(char c) { return FoldMap()[static_cast<unsigned char>(c)]; }

char UpperChar(char c) { return UpperMap()[static_cast<unsigned char>(c)]; }

std::string SearchKey(std::string_view text) {
  std::string key(text);
  for (char& c : key) c = FoldChar(c);
  static const std::string sharpS = Utf8ToAnsi("ß");
  ReplaceAll(key, "SS", sharpS);
  return key;
}

}  // namespace kalvora
