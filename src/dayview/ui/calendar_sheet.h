#pragma once

#include <QCursor>
#include <QPointer>

#include <string>
#include <vector>

#include "dayview/sheet_texts.h"
#include "dayview/ui/day_view_parts.h"
#include "dayview/ui/kalvora_window.h"
#include "platform/canvas.h"

namespace kalvora {

class SayingWindow;

// Painting of the sheet through a Canvas, in the sheet's own coordinates (148 x 210).
void PaintSheetFrame(Canvas& canvas);
void PaintSheetFront(Canvas& canvas, const SheetFront& front);
void PaintSheetBack(Canvas& canvas, const SheetBack& back);

// The word-wrapped, centred saying narrowed by its margin until the block is no wider than
// `limit`. Narrowing stops early when the rectangle would become narrower than the widest
// word, which would never fit. rectFor gives the rectangle of a margin.
template <class RectFor>
CanvasRect MeasureNarrowed(Canvas& canvas, const std::string& text, unsigned format, int margin, int limit,
                           RectFor rectFor);
int WidestWord(Canvas& canvas, const std::string& text);
// A saying's source in lines no wider than `width` in the canvas's font; a word wider than
// that is cut and ends in "\x85" (an ellipsis).
std::vector<std::string> WrapSource(Canvas& canvas, const std::string& source, int width);

// The tear-off calendar sheet at the left of the main window: the date side or the saying
// side, and the larger saying window it opens beside itself.
class KalvoraKalBlatt final : public KalvoraWindow, public SheetView {
  Q_OBJECT
 public:
  KalvoraKalBlatt(QWidget* parent, DayViewContext& context);
  ~KalvoraKalBlatt() override;

  QWidget* Widget() override { return this; }
  void DrawFront() override;
  void ShowBack() override;
  void DrawBack(int type);
  void SelectSayingType(int type) override;
  void ToggleSayingWindow() override;

  int SayingType() const { return sayingType_; }
  // A closed window lingers until it is deleted; it no longer counts as open.
  bool SayingWindowOpen() const;
  SayingWindow* SayingWin() const { return sayingWindow_; }

  // What the sheet shows now, through any canvas (the paint event and the tests).
  void Paint(Canvas& canvas) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool FrontShown() const { return context_.Settings().SheetFront; }
  SheetOptions Options() const;
  void OpenSayingWindow();
  void RedrawSayingWindow(int type);

  DayViewContext& context_;
  // The type the back side shows: the settings' type from every drawing of the front and
  // every ShowBack (a date change), a digit key's type until then.
  int sayingType_ = 0;
  QPointer<SayingWindow> sayingWindow_;
  QCursor handCursor_;
};

template <class RectFor>
CanvasRect MeasureNarrowed(Canvas& canvas, const std::string& text, unsigned format, int margin, int limit,
                           RectFor rectFor) {
  const int widest = WidestWord(canvas, text);
  for (;;) {
    CanvasRect rect = rectFor(margin);
    canvas.DrawTextIn(rect, format | kFormatCalcRect, text);
    if (rect.Width() <= limit) return rect;
    const CanvasRect narrower = rectFor(margin + 1);
    if (narrower.Width() < widest || narrower.Width() < 1) return rect;
    ++margin;
  }
}

}  // namespace kalvora
