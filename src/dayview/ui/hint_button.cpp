#include "dayview/ui/hint_button.h"

#include <QMouseEvent>
#include <QObject>

namespace kalvora {

HintButton::HintButton(int number, std::function<void(int)> showHint, QWidget* parent)
    : PictureButton(number, parent), showHint_(std::move(showHint)) {
  setObjectName(QString("ctl%1").arg(number));
  setMouseTracking(true);
}

void HintButton::enterEvent(QEnterEvent* event) {
  if (showHint_) showHint_(Number());
  PictureButton::enterEvent(event);
}

void HintButton::mouseMoveEvent(QMouseEvent* event) {
  if (showHint_) showHint_(Number());
  PictureButton::mouseMoveEvent(event);
  // A button ignores a move without a pressed button, which would hand it on to the panel,
  // and the panel clears the line: the move ends here.
  event->accept();
}

}  // namespace kalvora
