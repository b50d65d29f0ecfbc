#pragma once

#include <QWidget>

#include <functional>
#include <map>

namespace kalvora {

class HintButton;

// A row of command buttons in a sunken frame (the button bar), or the eight date buttons
// (the date pad). A click hands the button's number to onClick.
class ButtonPanel : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Bar, Pad };
  ButtonPanel(Kind kind, std::function<void(int)> onClick, std::function<void(int)> showHint, QWidget* parent);
  HintButton* Button(int command) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Kind kind_;
  std::function<void(int)> showHint_;
  std::map<int, HintButton*> buttons_;
};

}  // namespace kalvora
