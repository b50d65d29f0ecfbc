#pragma once

#include <QWidget>

class QTextBrowser;

namespace kalvora {

// The help: German pages compiled into the program, one per context number, shown in one
// window that stays open beside the program. An unknown context shows the overview (10000).
void ShowHelp(int context);
bool HelpPageExists(int context);
// The context shown last (0 before the first call); tests read it.
int LastHelpContext();
// Closes the help window if it is open; the program's end takes its help with it, as the
// window has no owner that would keep the program from ending otherwise.
void CloseHelp();

// A top-level window of its own, with no owner: it stays usable while a dialog is open and
// comes back where the user left it.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  void ShowContext(int context);
  int Context() const { return context_; }
  QTextBrowser* Browser() const { return browser_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void KeepPlace();

  QTextBrowser* browser_;
  int context_ = 0;
};

HelpWindow* TheHelpWindow();

}  // namespace kalvora
