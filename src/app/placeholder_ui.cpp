#include "app/placeholder_ui.h"

#include <QApplication>
#include <QLabel>

namespace kalvora {
int RunPlaceholder(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QString::fromUtf8("KALVORA 3.01 – das Hauptfenster entsteht noch."));
  label.setMinimumSize(480, 120);
  label.setAlignment(Qt::AlignCenter);
  label.setWindowTitle("KALVORA 3.01");
  label.show();
  return app.exec();
}
}  // namespace kalvora
