/*
 * Gives the document windows their common look, menu items and closing rules. A derived window
 * builds its menu and central widget first and then fixes its size. Closing goes through
 * closeEvent, which asks MayClose unless the opener closes the window, runs BeforeClose and saves
 * the position.
 */
#include "media/ui/media_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include "dayview/ui/window_places.h"
#include "platform/help_window.h"
#include "platform/dialog_grey.h"

namespace kalvora {

QFont MediaWindowFont() {
  QFont f("Arial");
  f.setPixelSize(13);
  f.setBold(true);
  return f;
}

MediaWindow::MediaWindow(const MediaContext& context, PositionSlot slot, const char* className)
    : QMainWindow(nullptr), context_(context), slot_(slot) {
  setObjectName(className);
  // The window is created with new and has no parent, so closing it has to delete it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, DialogGrey());
  setPalette(pal);
  setAutoFillBackground(true);
  menuBar()->setNativeMenuBar(false);
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, slot_);
}

MediaWindow::~MediaWindow() {
  // Saves the place of a window deleted without being closed; saved_ stops a second save after
  // closeEvent.
  if (!saved_ && context_.settings) SavePosition(this, *context_.settings, slot_);
}

// Gives null when no item has that command number.
QAction* MediaWindow::Action(int command) const { return findChild<QAction*>(QString("cmd%1").arg(command)); }

QAction* MediaWindow::AddItem(QMenu* menu, const QString& text, int command, std::function<void()> run) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString("cmd%1").arg(command));
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  return a;
}

void MediaWindow::AddHelpMenu(int context) {
  // Qt has no right-aligned menu title; a small menu bar in the corner gives the same.
  auto* corner = new QMenuBar(menuBar());
  corner->setNativeMenuBar(false);
  menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
  QAction* help = corner->addAction("&Hilfe");
  help->setObjectName("cmd546");
  connect(help, &QAction::triggered, this, [context] { ShowHelp(context); });
}

// Needs the central widget in place and the menu filled, because the menu bar's height is added to
// the client height.
void MediaWindow::SetClientSize(int width, int height) {
  centralWidget()->setFixedSize(width, height);
  setFixedSize(width, height + menuBar()->sizeHint().height());
}

void MediaWindow::CloseByOwner() {
  // Set before close(), which runs closeEvent at once and reads it.
  byOwner_ = true;
  close();
}

void MediaWindow::closeEvent(QCloseEvent* event) {
  if (!byOwner_ && !MayClose()) {
    // A refused close leaves the window open and saves nothing.
    event->ignore();
    return;
  }
  BeforeClose();
  if (context_.settings) SavePosition(this, *context_.settings, slot_);
  saved_ = true;
  event->accept();
}

}  // namespace kalvora
