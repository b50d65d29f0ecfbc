#pragma once

#include <QWidget>

namespace kalvora {

// The base of the program's own top-level windows (the saying window, the display settings
// windows, ...): light grey, the arrow cursor, and every key goes on to the main window,
// which maps it as if it had been pressed there.
class KalvoraWindow : public QWidget {
  Q_OBJECT
 public:
  explicit KalvoraWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kalvora
