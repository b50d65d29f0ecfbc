#include "dayview/ui/button_bar.h"

#include <QMouseEvent>

#include "dayview/main_layout.h"
#include "dayview/ui/hint_button.h"
#include "platform/drawing.h"
#include "platform/qt_canvas.h"

namespace kalvora {

ButtonPanel::ButtonPanel(Kind kind, std::function<void(int)> onClick, std::function<void(int)> showHint,
                         QWidget* parent)
    : QWidget(parent), kind_(kind), showHint_(showHint) {
  setObjectName(kind == Kind::Bar ? "ButtonBar" : "DatePad");
  setMouseTracking(true);
  auto add = [&](int command, int x, int y) {
    auto* b = new HintButton(command, showHint, this);
    b->setGeometry(x, y, kBarButtonSize, kBarButtonSize);
    connect(b, &QAbstractButton::clicked, this, [onClick, command] { onClick(command); });
    buttons_[command] = b;
  };
  if (kind == Kind::Bar) {
    for (const BarButton& b : kBarButtons) add(b.command, BarButtonX(b.command, 464), 3);
  } else {
    for (const PadButton& b : kPadButtons) add(b.command, b.x, b.y);
  }
}

HintButton* ButtonPanel::Button(int command) const {
  auto found = buttons_.find(command);
  return found == buttons_.end() ? nullptr : found->second;
}

void ButtonPanel::resizeEvent(QResizeEvent*) {
  if (kind_ != Kind::Bar) return;
  for (int command : {521, 522}) Button(command)->move(BarButtonX(command, width()), 3);
}

void ButtonPanel::paintEvent(QPaintEvent*) {
  QtCanvas canvas(this);
  DrawFrame(canvas, true, 0, 0, width() - 1, height() - 1);
}

void ButtonPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!showHint_) return;
  // A disabled button gets no mouse events; the panel shows its hint in its place.
  auto* button = qobject_cast<HintButton*>(childAt(event->position().toPoint()));
  showHint_(button ? button->Number() : 0);
}

}  // namespace kalvora
