// The multimedia symbols are chosen as codes of the Wingdings symbol font. We draw each as the
// Unicode character that means the same, with a font that has it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora {

// The face the symbols of a Wingdings code are drawn with.
inline constexpr const char* kSymbolDrawingFace = "DejaVu Sans";

// The Unicode character for a Wingdings code; 0 for a code the table does not know.
char32_t WingdingsToUnicode(uint8_t code);

// What to draw for a symbol setting: the face and the character as UTF-8. A Wingdings code
// gives its Unicode character in kSymbolDrawingFace (a bullet for a code we do not know); any
// other face draws the code as the Windows-1252 character it is in that face.
struct SymbolGlyph {
  std::string face;  // Windows-1252
  std::string utf8;
};
SymbolGlyph SymbolGlyphFor(std::string_view face, uint8_t code);

std::string CodePointToUtf8(char32_t cp);

}  // namespace kalvora
