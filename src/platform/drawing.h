#pragma once

#include <string>

#include "platform/canvas.h"

namespace kalvora {

// The font every painting routine asks for: the face follows the family ("Courier New"
// modern, "Arial" swiss, "Times New Roman" roman, none otherwise), the height is a
// character height, the pitch is variable.
FontSpec CreateFamilyFont(int charSet, int height, int weight, bool italic, int family);

void DrawTextAt(Canvas& canvas, int x, int y, const std::string& text);
int DrawTextIn(Canvas& canvas, CanvasRect& rect, unsigned format, const std::string& text);

// The one frame of the program's windows and controls: the outline of a rectangle, left and
// top with the first pen, right and bottom with the second, each line without its end point
// as a moving pen draws it. Shaded is grey over white (a sunken look), otherwise both are
// black; DrawBevel draws it sunken or raised (white over grey).
void DrawFrame(Canvas& canvas, bool shaded, int x, int y, int width, int height);
void DrawBevel(Canvas& canvas, bool sunken, int x, int y, int width, int height);

// The text itself when it fits maxWidth, else the longest beginning that leaves room for
// "...", cut back to its last blank, followed by "..."; without such a blank only "...".
std::string FitWithEllipsis(Canvas& canvas, const std::string& text, int maxWidth);

}  // namespace kalvora
