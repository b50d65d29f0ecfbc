#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

#include "settings/settings_record.h"
#include "settingsui/display_style_editor.h"
#include "settingsui/ui/display_style_window.h"

class QWidget;

namespace kalvora {

// The commands of the menu "Einstellungen" that this part answers: the six dialogs of the
// calendar settings and the filters (300..305) and the display settings windows of the six
// categories (311..316), which stay open beside the main window, one per category.
class SettingsCommands final : public QObject, public DisplayStyleWindow::Owner {
  Q_OBJECT
 public:
  // What the commands need of the main window.
  struct Host {
    QWidget* window = nullptr;  // parent of the dialogs, owner of the windows
    std::function<SettingsRecord&()> settings;
    // The day drawn again; with reload the day display reads its category again.
    std::function<void(bool reload)> refresh;
    // The next category command reads its entries again.
    std::function<void()> reloadLater;
  };

  explicit SettingsCommands(Host host);
  ~SettingsCommands() override;

  static bool Handles(int command);
  void Run(int command);

  // The open window of a category 1..6, or null.
  DisplayStyleWindow* Window(int category) const;
  // Closes every open display settings window, keeping their places (the program's end).
  void CloseWindows();

  // Where the face list comes from; tests give a fixed list.
  void SetFontSource(std::function<std::vector<FontDescription>()> source) { fontSource_ = std::move(source); }

  void DisplayOk(int category) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void DisplayClosed(int category) override;

 private:
  void RunDialog(int command);
  void OpenDisplay(int category);

  Host host_;
  DisplayStyleEdits edits_;
  std::array<QPointer<DisplayStyleWindow>, 6> windows_{};
  std::function<std::vector<FontDescription>()> fontSource_;
};

}  // namespace kalvora
