#include "dayview/symbol_chars.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

// Where Wingdings has a picture that Unicode only holds outside the Basic Multilingual Plane
// (bell, book, folders), the installed fonts lack it; we take the character of the same
// meaning that they have: the bell of the sound symbol becomes a note, the book of the
// general symbol a diamond mark.
constexpr std::pair<uint8_t, char32_t> kWingdings[] = {
    {33, U'\u270F'},                                                        // pencil
    {34, U'\u2702'},                                                        // scissors
    {35, U'\u2701'},                                                        // scissors cutting
    {37, U'\u266A'},                                                        // bell: sound
    {38, U'\u2756'},                                                        // open book: general mark
    {40, U'\u260E'},                                                        // telephone
    {41, U'\u2706'},                                                        // telephone location
    {42, U'\u2709'},                                                        // envelope
    {55, U'\u2328'},                                                        // keyboard
    {62, U'\u2707'},                                                        // tape drive
    {63, U'\u270D'},                                                        // writing hand
    {65, U'\u270C'},                                                        // victory hand
    {69, U'\u261C'},                                                        // pointing left
    {70, U'\u261E'},                                                        // pointing right
    {71, U'\u261D'},                                                        // pointing up
    {72, U'\u261F'},                                                        // pointing down
    {74, U'\u263A'},                                                        // smiling face
    {76, U'\u2639'},                                                        // frowning face
    {78, U'\u2620'},                                                        // skull and crossbones
    {81, U'\u2708'},                                                        // aeroplane
    {82, U'\u263C'},                                                        // sun
    {84, U'\u2744'},                                                        // snowflake
    {86, U'\u271E'},                                                        // shadowed cross
    {88, U'\u2720'},                                                        // Maltese cross
    {89, U'\u2721'},                                                        // star of David
    {90, U'\u262A'},                                                        // star and crescent
    {91, U'\u262F'},                                                        // yin yang
    {93, U'\u2638'},                                                        // wheel of dharma
    {94, U'\u2648'},  {95, U'\u2649'},  {96, U'\u264A'},  {97, U'\u264B'},  // zodiac
    {98, U'\u264C'},  {99, U'\u264D'},  {100, U'\u264E'}, {101, U'\u264F'}, {102, U'\u2650'},
    {103, U'\u2651'}, {104, U'\u2652'}, {105, U'\u2653'}, {108, U'\u25CF'},  // black circle
    {110, U'\u25A0'},                                                        // black square
    {111, U'\u25A1'},                                                        // white square: picture frame
    {113, U'\u2751'},                                                        // shadowed white square
    {114, U'\u2752'}, {117, U'\u25C6'},                                      // black diamond
    {118, U'\u2756'},                                                        // diamond minus white X
    {120, U'\u2327'},                                                        // X in a rectangle
    {122, U'\u2318'},                                                        // place of interest
    {129, U'\u2460'}, {130, U'\u2461'}, {131, U'\u2462'}, {132, U'\u2463'},  // circled digits
    {133, U'\u2464'}, {134, U'\u2465'}, {135, U'\u2466'}, {136, U'\u2467'}, {137, U'\u2468'},
    {138, U'\u2469'}, {159, U'\u2022'},  // bullet
    {161, U'\u25CB'},                    // white circle
    {164, U'\u25C9'},                    // fisheye
    {167, U'\u25AA'},                    // small black square
    {168, U'\u25FB'},                    // white medium square
    {170, U'\u2726'},                    // four-pointed star
    {171, U'\u2605'},                    // black star
    {172, U'\u2736'},                    // six-pointed star
    {174, U'\u2739'},                    // twelve-pointed star
    {232, U'\u2794'},                    // heavy arrow right
    {251, U'\u2717'},                    // ballot X
    {252, U'\u2714'},                    // heavy check mark
    {253, U'\u2612'},                    // ballot box with X
    {254, U'\u2611'},                    // ballot box with check
};

bool IsWingdings(std::string_view face) {
  constexpr std::string_view name = "wingdings";
  if (face.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(face[i])) != name[i]) return false;
  return true;
}

}  // namespace

char32_t WingdingsToUnicode(uint8_t code) {
  for (const auto& [c, cp] : kWingdings)
    if (c == code) return cp;
  return 0;
}

std::string CodePointToUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

SymbolGlyph SymbolGlyphFor(std::string_view face, uint8_t code) {
  if (IsWingdings(face) || face.empty()) {
    const char32_t cp = WingdingsToUnicode(code);
    return {kSymbolDrawingFace, CodePointToUtf8(cp ? cp : U'\u2022')};
  }
  const char32_t cp = AnsiToCodePoint(code);
  return {std::string(face), CodePointToUtf8(cp ? cp : U'\u2022')};
}

}  // namespace kalvora
