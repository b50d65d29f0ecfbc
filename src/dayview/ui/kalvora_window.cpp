#include "dayview/ui/kalvora_window.h"

#include <QApplication>
#include <QKeyEvent>

#include "dayview/ui/main_window.h"
#include "platform/dialog_grey.h"

namespace kalvora {

KalvoraWindow::KalvoraWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  UseDialogGrey(*this);
  setCursor(Qt::ArrowCursor);
}

void KalvoraWindow::keyPressEvent(QKeyEvent* event) {
  KalvoraMainWindow* main = TheMainWindow();
  // While a dialog waits for its answer the main window takes no commands, from any window.
  const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
  if (main != nullptr && main != window() && !dialogOpen && main->HandleKey(event)) return;
  QWidget::keyPressEvent(event);
}

}  // namespace kalvora
