#include "platform/help_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/resources.h"

namespace kalvora {
namespace {
constexpr int kOverview = 10000;
int lastContext = 0;
QPointer<HelpWindow> window;
// Where the user left the help window in this run; the next opening comes back there.
QRect lastPlace;

QString PagePath(int context) { return QString(":/kalvora/help/%1.html").arg(context); }
}  // namespace

bool HelpPageExists(int context) {
  EnsureResources();
  return QFile::exists(PagePath(context));
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setWindowTitle("KALVORA - Hilfe");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenLinks(true);
  browser_->setSearchPaths({":/kalvora/help"});
  resize(520, 560);
  if (lastPlace.isValid()) {
    move(lastPlace.topLeft());
    resize(lastPlace.size());
  }
}

void HelpWindow::KeepPlace() {
  if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    lastPlace = QRect(pos(), size());
}

void HelpWindow::moveEvent(QMoveEvent* event) {
  KeepPlace();
  QWidget::moveEvent(event);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  KeepPlace();
  QWidget::resizeEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  KeepPlace();
  QWidget::closeEvent(event);
}

void HelpWindow::ShowContext(int context) {
  EnsureResources();
  if (!HelpPageExists(context)) context = kOverview;
  context_ = context;
  browser_->setSource(QUrl(QString("qrc%1#%2").arg(PagePath(context)).arg(context)));
}

HelpWindow* TheHelpWindow() {
  if (!window) {
    window = new HelpWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  return window;
}

void ShowHelp(int context) {
  lastContext = context;
  HelpWindow* w = TheHelpWindow();
  w->ShowContext(context);
  w->show();
  w->raise();
  w->activateWindow();
}

int LastHelpContext() { return lastContext; }

void CloseHelp() {
  if (window) window->close();
}

}  // namespace kalvora
