// An extra text as the text window shows it, and the selection of its line viewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvora {

struct TextWindowDocument {
  bool found = false;
  std::string title;               // DOS code page; "Text-Datei fehlerhaft" when not found
  std::vector<std::string> lines;  // unpacked, DOS code page; line 1 turned into display order
};

// Reads the text of `code` from its container: the lines unpacked, line 1 (the stored name
// form "Surname, Given") turned and kept as the title.
TextWindowDocument LoadTextDocument(const std::string& dataDir, const std::string& code);

// The text of line i (counted from 1) for a font of the ANSI or the OEM character set; line 0
// and lines past the end give no text.
std::string TextLineFor(const TextWindowDocument& doc, int64_t line, bool ansiFont);

// A selection from (line, column) to (line, column), counted from 1; the end column is the
// first one not selected. Either end may come first.
struct LineSelection {
  int32_t startLine = 0;
  int16_t startColumn = 0;
  int32_t endLine = 0;
  int16_t endColumn = 0;
  bool Empty() const { return startLine == endLine && startColumn == endColumn; }
};

// The selected text, lines ended by "\n" (none after the last).
std::string SelectedText(const std::vector<std::string>& lines, const LineSelection& selection);

}  // namespace kalvora
