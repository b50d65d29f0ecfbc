#include "platform/drawing.h"

namespace kalvora {

FontSpec CreateFamilyFont(int charSet, int height, int weight, bool italic, int family) {
  FontSpec font;
  if (family == kFamilyModern) font.face = "Courier New";
  if (family == kFamilySwiss) font.face = "Arial";
  if (family == kFamilyRoman) font.face = "Times New Roman";
  font.height = -height;
  font.weight = weight;
  font.italic = italic;
  font.charSet = charSet;
  font.pitchAndFamily = family | kVariablePitch;
  return font;
}

void DrawTextAt(Canvas& canvas, int x, int y, const std::string& text) { canvas.TextOut(x, y, text); }

int DrawTextIn(Canvas& canvas, CanvasRect& rect, unsigned format, const std::string& text) {
  return canvas.DrawTextIn(rect, format, text);
}

namespace {

void FrameLines(Canvas& canvas, Rgb first, Rgb second, int x, int y, int width, int height) {
  canvas.SetPen(PenSpec{true, first, 1});
  canvas.Line(x, y + height, x, y);
  canvas.Line(x, y, x + width, y);
  canvas.SetPen(PenSpec{true, second, 1});
  canvas.Line(x + width, y, x + width, y + height);
  canvas.Line(x + width, y + height, x, y + height);
}

}  // namespace

void DrawFrame(Canvas& canvas, bool shaded, int x, int y, int width, int height) {
  if (shaded) {
    DrawBevel(canvas, true, x, y, width, height);
  } else {
    FrameLines(canvas, ColorOf(0), ColorOf(0), x, y, width, height);
  }
}

void DrawBevel(Canvas& canvas, bool sunken, int x, int y, int width, int height) {
  const Rgb grey = ColorOf(7);
  const Rgb white = ColorOf(15);
  FrameLines(canvas, sunken ? grey : white, sunken ? white : grey, x, y, width, height);
}

std::string FitWithEllipsis(Canvas& canvas, const std::string& text, int maxWidth) {
  if (canvas.TextExtent(text).width <= maxWidth) return text;
  const int room = maxWidth - canvas.TextExtent("...").width;
  std::size_t fits = 0;
  while (fits < text.size() && canvas.TextExtent(text.substr(0, fits + 1)).width <= room) ++fits;
  const std::size_t blank = text.rfind(' ', fits == 0 ? 0 : fits - 1);
  if (fits == 0 || blank == std::string::npos) return "...";
  return text.substr(0, blank) + "...";
}

}  // namespace kalvora
