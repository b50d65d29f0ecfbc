#pragma once

#include <functional>

#include "platform/dialog_controls.h"

namespace kalvora {

// A picture button of the button bar or the date pad: it shows the hint of its number
// while the pointer is over it.
class HintButton : public PictureButton {
  Q_OBJECT
 public:
  HintButton(int number, std::function<void(int)> showHint, QWidget* parent);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> showHint_;
};

}  // namespace kalvora
