#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace kalvora {

// A Canvas for tests: it draws nothing and records every call together with the state it
// was made in, and it measures with fixed fake metrics so results do not depend on the
// fonts of the machine:
//   character height c = -height for a negative height (13 for 0); a positive height is the
//   cell and c = cell - cell / 5; cell = c + c / 4 otherwise; ascent = cell * 4 / 5;
//   every character (blank included) is (c + 1) / 2 wide; no external leading.
// Word-wrapped text breaks greedily at blanks; a word wider than the rectangle stays whole.
class RecordingCanvas final : public Canvas {
 public:
  struct Call {
    std::string op;                    // "font", "textcolor", ..., "text", "drawtext", "fill", "rect", "line",
                                       // "picture"; queries are "?extent", "?metrics", "?calcrect", "?picture"
    int x = 0, y = 0, x2 = 0, y2 = 0;  // point, or rectangle left/top/right/bottom
    unsigned flags = 0;                // alignment of "text", format of "drawtext"
    std::string text;                  // text, or picture name
    FontSpec font;                     // state when the call was made
    Rgb textColor{};
    Rgb backColor{255, 255, 255};
    bool opaque = false;
    PenSpec pen{};
    BrushSpec brush{};
  };

  void SetFont(const FontSpec& font) override;
  void SetTextColor(Rgb color) override;
  void SetBackColor(Rgb color) override;
  void SetBackOpaque(bool opaque) override;
  void SetTextAlign(unsigned align) override;
  void SetPen(const PenSpec& pen) override;
  void SetBrush(const BrushSpec& brush) override;
  void TextOut(int x, int y, const std::string& text) override;
  int DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) override;
  CanvasSize TextExtent(const std::string& text) override;
  TextMetrics Metrics() override;
  void FillRect(const CanvasRect& rect, Rgb color) override;
  void Rectangle(const CanvasRect& rect) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void DrawPicture(const std::string& name, int x, int y) override;
  CanvasSize PictureSize(const std::string& name) override;

  // Picture sizes the fake reports; unknown pictures are 0 x 0.
  void SetPictureSize(const std::string& name, CanvasSize size);

  const std::vector<Call>& Calls() const { return calls_; }
  // Only the calls that put something on the surface, in order.
  std::vector<Call> Drawn() const;
  // Each drawn call as one line ("text 72 6 1994", "fill 1 1 10 24 192,192,192", ...).
  std::vector<std::string> DrawnLines() const;
  void Clear() { calls_.clear(); }

  static TextMetrics FakeMetrics(const FontSpec& font);
  static int FakeWidth(const FontSpec& font, const std::string& text);

 private:
  Call& Record(const std::string& op);
  std::vector<std::string> Wrap(const std::string& text, int width) const;

  std::vector<Call> calls_;
  FontSpec font_{"Arial", -13};
  Rgb text_{};
  Rgb back_{255, 255, 255};
  bool opaque_ = false;
  unsigned align_ = kAlignLeft;
  PenSpec pen_{};
  BrushSpec brush_{};
  std::vector<std::pair<std::string, CanvasSize>> pictureSizes_;
};

}  // namespace kalvora
