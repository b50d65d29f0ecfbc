/*
 * Computes the places of the display settings window from the font's measures and the client
 * height. ComputeDisplayLayout must run first, since Control and Frames only derive rectangles
 * from the values it stores. Horizontal places and widths are fixed; only the vertical ones grow
 * with the font.
 */
#include "settingsui/display_layout.h"

namespace kalvora {

// With height 16, leading 0 and client height 372, the row starts at 32, the lists are 128 high,
// the sample starts at 194 and is 162 high. A client height below sampleTop + 16 makes
// sampleHeight negative.
DisplayLayout ComputeDisplayLayout(int charHeight, int externalLeading, int clientHeight) {
  DisplayLayout l;
  const int h = charHeight;
  l.rowY = h + 16;
  l.listHeight = 8 * (h + externalLeading);
  l.boxHeight = h + 4;
  l.sampleTop = 8 * (h + externalLeading) + 2 * h + 34;
  l.clientHeight = clientHeight;
  l.sampleHeight = clientHeight - l.sampleTop - 16;
  return l;
}

LayoutRect DisplayLayout::Control(int number) const {
  // The slot counts box heights down from the row: with height 16, slot 4 lies at 32 + 4 * 20 =
  // 112.
  auto box = [this](int x, int slot) { return LayoutRect{x, rowY + slot * boxHeight, 100, boxHeight}; };
  switch (number) {
    case 320:
      return {16, rowY, 135, listHeight};
    case 321:
      return {169, rowY, 53, listHeight};
    case 322:
      return {240, rowY, 37, listHeight};
    case 323:
      return {295, rowY, 37, listHeight};
    case 328:
      return {456, rowY, 37, listHeight};
    case 324:
      return box(338, 0);
    case 325:
      return box(338, 1);
    case 326:
      return box(338, 2);
    case 327:
      return box(338, 4);  // one box height left free above "Qualität"
    case 329:
      return box(499, 0);
    case 330:
      return box(499, 1);
    case 331:
      return box(499, 2);
    case 332:
      return box(499, 4);
    // The buttons count from the bottom of the whole window, 400 pixels high.
    case 1:
      return {540, kDisplayWindowHeight - 80, 66, 39};
    case 2:
      return {540, kDisplayWindowHeight - 130, 66, 39};
    case 998:
      return {540, kDisplayWindowHeight - 180, 66, 39};
    default:
      return {};
  }
}

// The terms cancel so that the upper frames always start at y 10, the sample frame begins 6 pixels
// below them, and it ends 10 pixels above the client bottom. Changing an offset here or in
// ComputeDisplayLayout shifts these gaps.
std::vector<LayoutFrame> DisplayLayout::Frames() const {
  const int top = rowY - (boxHeight + 2);  // h + 6 above the row
  const int height = listHeight + boxHeight + 8;
  auto frame = [&](std::string_view label, int x, int width) {
    return LayoutFrame{label, {x, top, width, height}, x + 6, rowY - 3};
  };
  std::vector<LayoutFrame> frames = {
      frame("Schriftart:", 10, 147), frame("Größe:", 163, 65),  frame("Feld:", 234, 49),
      frame("Namen:", 289, 155),     frame("Texte:", 450, 155),
  };
  const int sampleFrameTop = sampleTop - (boxHeight + 2);
  frames.push_back({"Beispiel:", {10, sampleFrameTop, 518, sampleHeight + boxHeight + 8}, 16, sampleTop - 3});
  return frames;
}

}  // namespace kalvora
