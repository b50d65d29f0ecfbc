#include "dayview/ui/hint_line.h"

#include "platform/drawing.h"
#include "platform/qt_canvas.h"
#include "platform/string_table.h"

namespace kalvora {
namespace {
FontSpec HintFont() { return CreateFamilyFont(kCharSetAnsi, 15, 600, false, kFamilySwiss); }
}  // namespace

HintLine::HintLine(std::function<void(int)> onHover, QWidget* parent) : QWidget(parent), onHover_(std::move(onHover)) {
  setObjectName("HintLine");
  setMouseTracking(true);
}

void HintLine::ShowHint(int number) {
  if (number == number_) return;
  number_ = number;
  text_ = number == 0 ? std::string() : LoadString(number);
  update();
}

void PaintHintLine(Canvas& canvas, int width, int height, const std::string& text) {
  canvas.FillRect({1, 1, width - 1, height - 1}, ColorOf(8));
  DrawFrame(canvas, true, 0, 0, width - 1, height - 1);
  if (text.empty()) return;
  canvas.SetFont(HintFont());
  canvas.SetTextColor(ColorOf(0));
  canvas.SetBackColor(ColorOf(8));
  canvas.SetBackOpaque(false);
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  const int top = (height - canvas.Metrics().height) / 2;
  DrawTextAt(canvas, 8, top, FitWithEllipsis(canvas, text, width - 12));
}

void HintLine::paintEvent(QPaintEvent*) {
  // A repaint draws the remembered text again rather than dropping it, so an expose of the
  // window never leaves an empty line while the pointer still rests on a button.
  QtCanvas canvas(this);
  PaintHintLine(canvas, width(), height(), text_);
}

void HintLine::mouseMoveEvent(QMouseEvent*) {
  // The line explains itself when the pointer rests on it.
  if (onHover_) onHover_(418);
}

}  // namespace kalvora
