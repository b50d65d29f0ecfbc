#include "media/description_lines.h"

namespace kalvora {

std::vector<std::string> SplitDescription(std::string_view text, int width, const TextWidth& measure) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t hard = rest.find('\\');
    const std::string_view piece = rest.substr(0, hard);
    if (measure(piece) <= width) {
      lines.emplace_back(piece);
      if (hard == std::string_view::npos) break;
      rest.remove_prefix(hard + 1);
      // A "\" at the very end still ends its line; nothing follows it.
      continue;
    }
    // The first length at which the piece gets too wide.
    size_t fits = 0;
    while (fits < piece.size() && measure(piece.substr(0, fits + 1)) <= width) ++fits;
    const size_t blank = piece.rfind(' ', fits);
    if (blank != std::string_view::npos && blank > 0) {
      lines.emplace_back(piece.substr(0, blank));
      rest.remove_prefix(blank + 1);
    } else {
      const size_t cut = fits > 0 ? fits : 1;
      lines.emplace_back(piece.substr(0, cut));
      rest.remove_prefix(cut);
    }
  }
  return lines;
}

}  // namespace kalvora
