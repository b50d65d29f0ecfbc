#pragma once

#include <string>

#include "calendar/color_table.h"

namespace kalvora {

struct CanvasRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

struct CanvasSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const CanvasSize&, const CanvasSize&) = default;
};

// Font request in the terms the painting code thinks in. A negative height asks for that
// character height (without internal leading), a positive one for that cell height.
struct FontSpec {
  std::string face;  // Windows-1252
  int height = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 0;         // 0 ANSI, 2 symbol: texts in this font are UTF-8
  int pitchAndFamily = 0;  // low bits pitch, high nibble family (kFamily*)
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

constexpr int kCharSetAnsi = 0;
constexpr int kCharSetSymbol = 2;
constexpr int kVariablePitch = 2;
constexpr int kFamilyRoman = 0x10;
constexpr int kFamilySwiss = 0x20;
constexpr int kFamilyModern = 0x30;

struct TextMetrics {
  int height = 0;  // cell height: ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
};

// Alignment of TextOut relative to its reference point.
enum TextAlign : unsigned {
  kAlignLeft = 0,
  kAlignRight = 2,
  kAlignCenter = 6,
  kAlignTop = 0,
  kAlignBottom = 8,
  kAlignBaseline = 24,
};

// Format flags of DrawTextIn.
enum TextFormat : unsigned {
  kFormatLeft = 0x0,
  kFormatCenter = 0x1,
  kFormatRight = 0x2,
  kFormatVCenter = 0x4,
  kFormatBottom = 0x8,
  kFormatWordBreak = 0x10,
  kFormatSingleLine = 0x20,
  kFormatNoClip = 0x100,
  kFormatCalcRect = 0x400,
  kFormatNoPrefix = 0x800,
};

struct PenSpec {
  bool visible = true;
  Rgb color{};
  int width = 1;
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

struct BrushSpec {
  bool visible = true;
  Rgb color{255, 255, 255};
  friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};

// Every piece of painting code draws through this interface, so the same code paints a
// window, an image or a printer page, and a test can record exactly what was drawn.
// Texts are Windows-1252. Coordinates are device pixels, y downwards.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetFont(const FontSpec& font) = 0;
  virtual void SetTextColor(Rgb color) = 0;
  virtual void SetBackColor(Rgb color) = 0;
  // Opaque text fills its cell with the back colour; transparent text leaves it.
  virtual void SetBackOpaque(bool opaque) = 0;
  virtual void SetTextAlign(unsigned align) = 0;
  virtual void SetPen(const PenSpec& pen) = 0;
  virtual void SetBrush(const BrushSpec& brush) = 0;

  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Draws text into rect by format; with kFormatCalcRect it only measures and widens or
  // narrows rect to the text (right and bottom move). Returns the height of the text.
  virtual int DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) = 0;
  virtual CanvasSize TextExtent(const std::string& text) = 0;
  virtual TextMetrics Metrics() = 0;

  virtual void FillRect(const CanvasRect& rect, Rgb color) = 0;
  // Outline with the pen, inside with the brush; right and bottom are exclusive.
  virtual void Rectangle(const CanvasRect& rect) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // A picture of the resources by name ("BMP_ZIF7", "1510", ...). One-bit pictures take
  // the text colour for dark pixels and the back colour for light ones.
  virtual void DrawPicture(const std::string& name, int x, int y) = 0;
  virtual CanvasSize PictureSize(const std::string& name) = 0;
};

}  // namespace kalvora
