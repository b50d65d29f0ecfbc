/*
 * Loads an extra text into display lines and cuts the selected part out of such lines. Lines and
 * columns arrive counted from 1 and are shifted to string positions here.
 */
#include "media/text_document.h"

#include <algorithm>
#include <utility>

#include "almanac/media_container.h"
#include "calendar/code_pages.h"
#include "calendar/packed_text.h"
#include "calendar/text_utils.h"

namespace kalvora {

TextWindowDocument LoadTextDocument(const std::string& dir, const std::string& code) {
  TextWindowDocument doc;
  TextDocument stored;
  // On failure the error text becomes the title, found stays false and there are no lines.
  if (!ReadTextDocument(dir, code, stored)) {
    doc.title = "Text-Datei fehlerhaft";
    return doc;
  }
  doc.found = true;
  for (size_t i = 0; i < stored.lines.size(); ++i) {
    std::string line = UnpackText(stored.lines[i]);
    if (i == 0) {
      line = DisplayName(line);
      doc.title = line;
    }
    doc.lines.push_back(std::move(line));
  }
  return doc;
}

std::string TextLineFor(const TextWindowDocument& doc, int64_t line, bool ansiFont) {
  if (line < 1 || static_cast<uint64_t>(line) > doc.lines.size()) return {};
  const std::string& text = doc.lines[static_cast<size_t>(line - 1)];
  return ansiFont ? OemToAnsiText(text) : text;
}

std::string SelectedText(const std::vector<std::string>& lines, const LineSelection& s) {
  // Pairs compare by line first and then by column, so one swap puts a backward selection in
  // order.
  std::pair<int64_t, int64_t> a{s.startLine, s.startColumn}, b{s.endLine, s.endColumn};
  if (b < a) std::swap(a, b);
  if (a == b || lines.empty()) return {};
  const int64_t last = static_cast<int64_t>(lines.size());
  std::string out;
  for (int64_t line = std::max<int64_t>(a.first, 1); line <= std::min(b.first, last); ++line) {
    const std::string& text = lines[static_cast<size_t>(line - 1)];
    const int64_t size = static_cast<int64_t>(text.size());
    // Only the first and last lines are cut, and columns outside a line are clamped to it. With
    // "abc" and "def", (1,2) to (2,2) gives "bc", a line break and "d".
    const int64_t from = line == a.first ? std::clamp<int64_t>(a.second - 1, 0, size) : 0;
    const int64_t to = line == b.first ? std::clamp<int64_t>(b.second - 1, 0, size) : size;
    if (line > std::max<int64_t>(a.first, 1)) out += '\n';
    if (to > from) out += text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  }
  return out;
}

}  // namespace kalvora
