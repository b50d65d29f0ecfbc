// Where the controls, frames and the sample of the display settings window sit. Every
// place follows from two numbers of the window's font: its character height h and its
// external leading l.
#pragma once

#include <string_view>
#include <vector>

namespace kalvora {

struct LayoutRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct LayoutFrame {
  std::string_view label;  // UTF-8
  LayoutRect frame;
  int labelX = 0;       // left of the label's text
  int labelBottom = 0;  // bottom of the label's text
};

struct DisplayLayout {
  int rowY = 0;          // top of the lists and of the first check box of each group
  int listHeight = 0;    // L
  int boxHeight = 0;     // one check box
  int sampleTop = 0;     // S
  int sampleHeight = 0;  // from S to 16 pixels above the bottom of the client area
  // Place of a control 320..332 and of the buttons 1, 2 and 998; an empty rect otherwise.
  LayoutRect Control(int number) const;
  std::vector<LayoutFrame> Frames() const;

  int clientHeight = 0;
};

// The window's outer size, which the buttons' places count from.
inline constexpr int kDisplayWindowWidth = 620;
inline constexpr int kDisplayWindowHeight = 400;

DisplayLayout ComputeDisplayLayout(int charHeight, int externalLeading, int clientHeight);

}  // namespace kalvora
