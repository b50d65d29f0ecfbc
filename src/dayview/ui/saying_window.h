#pragma once

#include <string>

#include "dayview/sheet_texts.h"
#include "dayview/ui/day_view_parts.h"
#include "dayview/ui/kalvora_window.h"
#include "platform/canvas.h"

namespace kalvora {

// The saying window's drawing in its client area; windowWidth bounds the text block.
void PaintSayingWindow(Canvas& canvas, const DaySaying& saying, int kind, const CanvasRect& client, int windowWidth);

// The larger saying window beside the sheet: the picture of the saying kind and the saying
// of the day. It opens at its place in the settings (SpruchZoom), keeps that place up to date
// while it moves, and a click anywhere in it closes it.
class SayingWindow final : public KalvoraWindow {
  Q_OBJECT
 public:
  SayingWindow(QWidget* owner, DayViewContext& context);
  ~SayingWindow() override;

  // Shows the saying of the current day of this kind (0..8).
  void DrawSaying(int kind);
  int Kind() const { return kind_; }
  void Paint(Canvas& canvas);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void KeepPlace();

  DayViewContext& context_;
  int kind_ = 0;
};

}  // namespace kalvora
