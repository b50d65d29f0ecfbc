/*
 * Supplies the symbol faces, finds the entry for a stored face name and gives the code of a
 * symbol's character.
 */
#include "media/media_symbols.h"

#include <cctype>

namespace kalvora {

std::vector<std::string> SymbolFaces() { return {"Wingdings"}; }

int SymbolFaceIndex(const std::vector<std::string>& faces, std::string_view name) {
  if (faces.empty()) return -1;
  for (size_t i = 0; i < faces.size(); ++i) {
    const std::string& f = faces[i];
    // A face shorter than the name cannot begin with it; an empty name matches the first face.
    if (f.size() < name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(f[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) return static_cast<int>(i);
  }
  return 0;
}

int SymbolCode(std::string_view text) { return text.empty() ? 0 : static_cast<unsigned char>(text[0]); }

}  // namespace kalvora
