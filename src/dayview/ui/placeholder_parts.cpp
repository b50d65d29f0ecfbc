// A stand-in for the calendar sheet until it is built: it keeps its place, frame and hints,
// and draws nothing of the day yet.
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

}  // namespace

SheetView* CreateSheetView(QWidget* parent, DayViewContext& context) {
  return new PlaceholderSheet(parent, context);
}

}  // namespace kalvora
