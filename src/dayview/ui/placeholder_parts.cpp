// Stand-in for the day display box until it is built: it keeps its place, frame and hints,
// and draws nothing of the day yet.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "dayview/ui/day_view_parts.h"
#include "platform/drawing.h"
#include "platform/qt_canvas.h"

namespace kalvora {
namespace {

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

DayBoxView* CreateDayBoxView(QWidget* parent, DayViewContext& context) {
  return new PlaceholderBox(parent, context);
}

}  // namespace kalvora
