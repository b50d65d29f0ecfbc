// Stand-ins for the calendar sheet and the day display box until they are built: each
// keeps its place, frame and hints, and draws nothing of the day yet.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "dayview/ui/day_view_parts.h"
#include "platform/drawing.h"
#include "platform/qt_canvas.h"

namespace kalvora {
namespace {

class PlaceholderSheet final : public QWidget, public SheetView {
 public:
  PlaceholderSheet(QWidget* parent, DayViewContext& context) : QWidget(parent), context_(context) {
    setObjectName("Sheet");
    setMouseTracking(true);
  }
  QWidget* Widget() override { return this; }
  void DrawFront() override { update(); }
  void ShowBack() override { update(); }
  void SelectSayingType(int) override {}
  void ToggleSayingWindow() override {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QtCanvas canvas(this);
    canvas.SetPen(PenSpec{false});
    canvas.SetBrush(BrushSpec{true, ColorOf(7)});
    canvas.Rectangle({143, 3, 147, 209});
    canvas.Rectangle({3, 205, 147, 209});
    canvas.SetPen(PenSpec{true, ColorOf(0), 1});
    canvas.SetBrush(BrushSpec{true, ColorOf(15)});
    canvas.Rectangle({0, 0, 143, 205});
  }
  void mouseMoveEvent(QMouseEvent*) override {
    if (context_.showHint) context_.showHint(context_.Settings().SheetFront ? 416 : 417);
  }

 private:
  DayViewContext& context_;
};

class PlaceholderBox final : public QWidget, public DayBoxView {
 public:
  PlaceholderBox(QWidget* parent, DayViewContext& context) : QWidget(parent), context_(context) {
    setObjectName("DataBox");
    setMouseTracking(true);
  }
  QWidget* Widget() override { return this; }
  void ShowCategory(int, bool) override { update(); }
  void ShowNone() override { update(); }
  void PageUp() override {}
  void PageDown() override {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QtCanvas canvas(this);
    canvas.FillRect({1, 1, width() - 1, 25}, ColorOf(8));
    canvas.FillRect({1, 28, width() - 1, height() - 1}, ColorOf(15));
    DrawFrame(canvas, true, 0, 0, width() - 1, 24);
    DrawFrame(canvas, true, 0, 27, width() - 1, height() - 28);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (context_.showHint) context_.showHint(event->position().y() <= 24 ? 413 : 414);
  }

 private:
  DayViewContext& context_;
};

}  // namespace

SheetView* CreateSheetView(QWidget* parent, DayViewContext& context) {
  return new PlaceholderSheet(parent, context);
}

DayBoxView* CreateDayBoxView(QWidget* parent, DayViewContext& context) {
  return new PlaceholderBox(parent, context);
}

}  // namespace kalvora
