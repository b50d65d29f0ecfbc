#include "platform/recording_canvas.h"

#include <algorithm>

namespace kalvora {
namespace {

std::string RgbText(Rgb c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

int CharHeight(const FontSpec& font) {
  if (font.height < 0) return -font.height;
  if (font.height > 0) return font.height - font.height / 5;
  return 13;
}

}  // namespace

TextMetrics RecordingCanvas::FakeMetrics(const FontSpec& font) {
  const int c = CharHeight(font);
  TextMetrics m;
  m.height = font.height > 0 ? font.height : c + c / 4;
  m.ascent = m.height * 4 / 5;
  m.descent = m.height - m.ascent;
  m.internalLeading = m.height - c;
  m.externalLeading = 0;
  m.averageCharWidth = (c + 1) / 2;
  m.maxCharWidth = m.averageCharWidth;
  return m;
}

int RecordingCanvas::FakeWidth(const FontSpec& font, const std::string& text) {
  return static_cast<int>(text.size()) * FakeMetrics(font).averageCharWidth;
}

RecordingCanvas::Call& RecordingCanvas::Record(const std::string& op) {
  Call call;
  call.op = op;
  call.font = font_;
  call.textColor = text_;
  call.backColor = back_;
  call.opaque = opaque_;
  call.pen = pen_;
  call.brush = brush_;
  calls_.push_back(call);
  return calls_.back();
}

void RecordingCanvas::SetFont(const FontSpec& font) {
  font_ = font;
  Record("font");
}
void RecordingCanvas::SetTextColor(Rgb color) {
  text_ = color;
  Record("textcolor");
}
void RecordingCanvas::SetBackColor(Rgb color) {
  back_ = color;
  Record("backcolor");
}
void RecordingCanvas::SetBackOpaque(bool opaque) {
  opaque_ = opaque;
  Record("opaque");
}
void RecordingCanvas::SetTextAlign(unsigned align) {
  align_ = align;
  Record("align").flags = align;
}
void RecordingCanvas::SetPen(const PenSpec& pen) {
  pen_ = pen;
  Record("pen");
}
void RecordingCanvas::SetBrush(const BrushSpec& brush) {
  brush_ = brush;
  Record("brush");
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Call& call = Record("text");
  call.x = x;
  call.y = y;
  call.flags = align_;
  call.text = text;
}

std::vector<std::string> RecordingCanvas::Wrap(const std::string& text, int width) const {
  const int cw = FakeMetrics(font_).averageCharWidth;
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && static_cast<int>(joined.size()) * cw > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    pos = end + 1;
  }
  lines.push_back(line);
  return lines;
}

int RecordingCanvas::DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) {
  const TextMetrics m = FakeMetrics(font_);
  std::vector<std::string> lines = (format & kFormatWordBreak) && !(format & kFormatSingleLine)
                                       ? Wrap(text, rect.Width())
                                       : std::vector<std::string>{text};
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, static_cast<int>(l.size()) * m.averageCharWidth);
  const int height = static_cast<int>(lines.size()) * m.height;
  Call& call = Record(format & kFormatCalcRect ? "?calcrect" : "drawtext");
  call.x = rect.left;
  call.y = rect.top;
  call.x2 = rect.right;
  call.y2 = rect.bottom;
  call.flags = format;
  call.text = text;
  if (format & kFormatCalcRect) {
    rect.right = rect.left + widest;
    rect.bottom = rect.top + height;
  }
  return height;
}

CanvasSize RecordingCanvas::TextExtent(const std::string& text) {
  Record("?extent").text = text;
  return {FakeWidth(font_, text), FakeMetrics(font_).height};
}

TextMetrics RecordingCanvas::Metrics() {
  Record("?metrics");
  return FakeMetrics(font_);
}

void RecordingCanvas::FillRect(const CanvasRect& rect, Rgb color) {
  Call& call = Record("fill");
  call.x = rect.left;
  call.y = rect.top;
  call.x2 = rect.right;
  call.y2 = rect.bottom;
  call.brush = BrushSpec{true, color};
}

void RecordingCanvas::Rectangle(const CanvasRect& rect) {
  Call& call = Record("rect");
  call.x = rect.left;
  call.y = rect.top;
  call.x2 = rect.right;
  call.y2 = rect.bottom;
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
  Call& call = Record("line");
  call.x = x1;
  call.y = y1;
  call.x2 = x2;
  call.y2 = y2;
}

void RecordingCanvas::DrawPicture(const std::string& name, int x, int y) {
  Call& call = Record("picture");
  call.x = x;
  call.y = y;
  call.text = name;
}

void RecordingCanvas::SetPictureSize(const std::string& name, CanvasSize size) {
  pictureSizes_.emplace_back(name, size);
}

CanvasSize RecordingCanvas::PictureSize(const std::string& name) {
  Record("?picture").text = name;
  for (auto it = pictureSizes_.rbegin(); it != pictureSizes_.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return {};
}

std::vector<RecordingCanvas::Call> RecordingCanvas::Drawn() const {
  std::vector<Call> out;
  for (const auto& c : calls_) {
    if (c.op == "text" || c.op == "drawtext" || c.op == "fill" || c.op == "rect" || c.op == "line" ||
        c.op == "picture") {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<std::string> RecordingCanvas::DrawnLines() const {
  std::vector<std::string> out;
  for (const auto& c : Drawn()) {
    const std::string pt = std::to_string(c.x) + " " + std::to_string(c.y);
    const std::string rc = pt + " " + std::to_string(c.x2) + " " + std::to_string(c.y2);
    if (c.op == "text" || c.op == "picture") {
      out.push_back(c.op + " " + pt + " " + c.text);
    } else if (c.op == "drawtext") {
      out.push_back(c.op + " " + rc + " " + c.text);
    } else if (c.op == "fill") {
      out.push_back(c.op + " " + rc + " " + RgbText(c.brush.color));
    } else if (c.op == "line") {
      out.push_back(c.op + " " + rc + " " + (c.pen.visible ? RgbText(c.pen.color) : "none"));
    } else {
      out.push_back(c.op + " " + rc);
    }
  }
  return out;
}

}  // namespace kalvora
