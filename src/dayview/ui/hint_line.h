#pragma once

#include <QWidget>

#include <functional>
#include <string>

namespace kalvora {

class Canvas;

// The hint line's picture: light grey inside a sunken frame, the text at x = 8, vertically
// centred, shortened with "..." when it does not fit.
void PaintHintLine(Canvas& canvas, int width, int height, const std::string& text);

// One line of hint text in a sunken frame; it shows a string-table entry by number.
class HintLine : public QWidget {
  Q_OBJECT
 public:
  // onHover is told 418 when the pointer is over the line (it shows it while hints are on).
  HintLine(std::function<void(int)> onHover, QWidget* parent);
  // Asking for the number shown changes nothing; 0 clears the line.
  void ShowHint(int number);
  int Number() const { return number_; }
  const std::string& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> onHover_;
  int number_ = 0;
  std::string text_;
};

}  // namespace kalvora
