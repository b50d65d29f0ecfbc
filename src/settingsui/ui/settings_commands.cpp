#include "settingsui/ui/settings_commands.h"

#include <QEvent>
#include <QWidget>

#include "dayview/ui/window_places.h"
#include "settingsui/calendar_dialogs.h"
#include "settingsui/ui/calendar_settings_dialog.h"
#include "settingsui/ui/system_fonts.h"

namespace kalvora {
namespace {

PositionSlot DisplaySlot(int category) {
  return static_cast<PositionSlot>(static_cast<int>(PositionSlot::FontWahlPers) + category - 1);
}

}  // namespace

SettingsCommands::SettingsCommands(Host host)
    : QObject(host.window), host_(std::move(host)), fontSource_(SystemFontList) {
  // The windows still open when the main window closes keep their places in the settings
  // it saves then.
  if (host_.window) host_.window->installEventFilter(this);
}

bool SettingsCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_.window && event->type() == QEvent::Close) CloseWindows();
  return QObject::eventFilter(watched, event);
}

SettingsCommands::~SettingsCommands() {
  // The windows outlive nothing they point to: their owner goes first.
  for (auto& w : windows_) {
    if (w) delete w.data();
  }
}

bool SettingsCommands::Handles(int command) {
  return (command >= 300 && command <= 305) || (command >= 311 && command <= 316);
}

void SettingsCommands::Run(int command) {
  if (command >= 300 && command <= 305) RunDialog(command);
  if (command >= 311 && command <= 316) OpenDisplay(command - 310);
}

void SettingsCommands::RunDialog(int command) {
  const CalendarDialogSpec* spec = CalendarDialogFor(command);
  if (spec == nullptr) return;
  SettingsRecord& settings = host_.settings();
  {
    CalendarSettingsDialog dialog(*spec, settings, host_.window);
    dialog.Run();
  }
  switch (AfterCalendarDialog(command, settings.Rubrik)) {
    case AfterDialog::Nothing:
      break;
    case AfterDialog::Refresh:
      host_.refresh(false);
      break;
    case AfterDialog::RefreshWithReload:
      host_.refresh(true);
      break;
  }
}

void SettingsCommands::OpenDisplay(int category) {
  SettingsRecord& settings = host_.settings();
  if (DisplayStyleWindow* open = Window(category)) {
    open->showNormal();
    open->raise();
    open->activateWindow();
  } else {
    // An edit already open in another window keeps its changes; only this category's style
    // is taken from the settings.
    edits_.Open(category, settings);
    const TextMetrics numbers = DisplayStyleWindow::FontNumbers();
    std::vector<FontDescription> fonts = fontSource_();
    if (fonts.size() > kMaxFontList) fonts.resize(kMaxFontList);  // the system's further fonts are left out
    auto* window = new DisplayStyleWindow(category, edits_.Working(category), std::move(fonts), numbers.height,
                                          numbers.externalLeading, *this, host_.window);
    MoveToSavedPosition(window, settings, DisplaySlot(category));
    window->show();
    windows_[static_cast<std::size_t>(category - 1)] = window;
  }
  // The day display shows the new style the next time it reads this category, even if
  // nobody presses OK first; a reading already due stays due.
  if (settings.Rubrik == category && host_.reloadLater) host_.reloadLater();
}

DisplayStyleWindow* SettingsCommands::Window(int category) const {
  if (category < 1 || category > 6) return nullptr;
  return windows_[static_cast<std::size_t>(category - 1)].data();
}

void SettingsCommands::CloseWindows() {
  for (auto& w : windows_) {
    if (w) w->close();
  }
}

void SettingsCommands::DisplayOk(int category) {
  (void)category;
  SettingsRecord& settings = host_.settings();
  const std::vector<int> committed = edits_.Commit(settings);
  // The day display shows the new style at once when its category is among them.
  for (const int c : committed) {
    if (c == settings.Rubrik) {
      host_.refresh(true);
      break;
    }
  }
}

void SettingsCommands::DisplayClosed(int category) {
  // Cancel keeps the place as well: only the style waits for OK.
  if (const DisplayStyleWindow* window = Window(category))
    SavePosition(window, host_.settings(), DisplaySlot(category));
  edits_.Close(category);
  windows_[static_cast<std::size_t>(category - 1)] = nullptr;
}

}  // namespace kalvora
