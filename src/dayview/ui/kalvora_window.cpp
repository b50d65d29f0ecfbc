#include "dayview/ui/kalvora_window.h"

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
  if (main != nullptr && main != window() && main->HandleKey(event)) return;
  QWidget::keyPressEvent(event);
}

}  // namespace kalvora
