// The choices of the multimedia symbols dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// The symbol faces offered. The desktop has no fonts of the symbol character set; the day
// display draws the Wingdings codes through our own table of Unicode characters, so that is
// the one symbol face there is.
std::vector<std::string> SymbolFaces();

// The entry a stored face name selects: the first face beginning with it (case ignored), else
// the first; -1 when there are none.
int SymbolFaceIndex(const std::vector<std::string>& faces, std::string_view name);

// The code shown beside a symbol's edit field: its first character, 0 when empty.
int SymbolCode(std::string_view text);

}  // namespace kalvora
