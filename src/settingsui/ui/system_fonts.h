#pragma once

#include <vector>

#include "settingsui/display_style_editor.h"

namespace kalvora {

// The fonts fontconfig offers for Western texts, in the order it reports them, at most
// kMaxFontList: each family with the weight and slant of its most normal style. The names
// the program's own styles use ("Times New Roman", "Arial", "Courier New") come first, as
// fontconfig resolves them to installed faces.
std::vector<FontDescription> SystemFontList();

}  // namespace kalvora
