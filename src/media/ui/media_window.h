// What the sound, picture and text windows share: a top-level window without owner on light
// grey, not sizable, with a menu whose items are found by command number (objectName
// "cmd<number>"), opening at its saved place and keeping it when it closes.
#pragma once

#include <QFont>
#include <QMainWindow>

#include <functional>
#include <string>

#include "media/ui/media_context.h"
#include "settings/settings_record.h"

class QAction;
class QMenu;

namespace kalvora {

// The bold Arial of 13 pixels the sound and picture windows write their descriptions in.
QFont MediaWindowFont();

class MediaWindow : public QMainWindow {
  Q_OBJECT
 public:
  MediaWindow(const MediaContext& context, PositionSlot slot, const char* className);
  ~MediaWindow() override;

  QAction* Action(int command) const;
  // Closing by the opener: playback stops and the window goes at any moment.
  void CloseByOwner();

 protected:
  QAction* AddItem(QMenu* menu, const QString& text, int command, std::function<void()> run);
  void AddHelpMenu(int context);
  void SetClientSize(int width, int height);
  // Whether the user may close the window now ("Ende" and the system menu ask this).
  virtual bool MayClose() const { return true; }
  virtual void BeforeClose() {}
  void closeEvent(QCloseEvent* event) override;

  MediaContext context_;

 private:
  PositionSlot slot_;
  bool byOwner_ = false;
  bool saved_ = false;
};

}  // namespace kalvora
