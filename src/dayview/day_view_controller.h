// The main window's rules without the toolkit: which command does what, the conditions of the
// bar buttons, the road of every date change (date command, sheet, box), the setting toggles,
// the menu's check marks and the order of the shut-down. The window turns Qt's events into
// calls here and shows; the sheet and the box are driven through the interfaces below.
#pragma once

#include <utility>
#include <vector>

#include "dayview/command_registry.h"
#include "dayview/day_command.h"
#include "dayview/day_view_context.h"
#include "dayview/keyboard_table.h"

namespace kalvora {

// The calendar sheet as the controller drives it.
class SheetControl {
 public:
  virtual ~SheetControl() = default;
  virtual void DrawFront() = 0;
  virtual void ShowBack() = 0;
  virtual void SelectSayingType(int type) = 0;  // 0..8, from the digit keys
  virtual void ToggleSayingWindow() = 0;
};

// The day display box as the controller drives it.
class DayBoxControl {
 public:
  virtual ~DayBoxControl() = default;
  // Category 1..6. With reread the box is cleared and the day's entries are read and
  // wrapped again; either way the title band and the visible lines are drawn.
  virtual void ShowCategory(int category, bool reread) = 0;
  // Category 0: the empty title band and the pictures of no category.
  virtual void ShowNoneScreen() = 0;
  virtual void PageUp() = 0;
  virtual void PageDown() = 0;
};

// What only the window can do.
class MainWindowControl {
 public:
  virtual ~MainWindowControl() = default;
  // Runs the command later, from the event loop (buttons post theirs).
  virtual void Post(DayCommand command) = 0;
  virtual void Beep() = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual void EnableCategorySearch(bool enabled) = 0;  // button 540
  virtual void ShowHintText(int number) = 0;            // the hint line; 0 clears it
  // The children placed again for the client area (the hint line comes or goes).
  virtual void Relayout() = 0;
  // Ends the program; the shut-down follows from the window's closing.
  virtual void Close() = 0;
  // Closes what would keep the program running after its main window (the help window).
  virtual void CloseOwnerlessWindows() = 0;
};

class DayViewController {
 public:
  DayViewController(SettingsStore& settings, DataPort& data, MainWindowControl& window);

  DayViewContext& Context() { return context_; }
  const DayValues& Values() const { return context_.values; }
  // The sheet and the box, once the window has made them.
  void AttachViews(SheetControl& sheet, DayBoxControl& box);
  // Where the subsystems and the window's own dialogs register the commands they run.
  CommandRegistry& Registry() { return registry_; }

  // Opens the data, sets today and computes the day values; the box's first category
  // command is posted.
  void SetUp();
  void SetCurrentDate(const DateKey& date);

  // Runs a command now (menu items, keys, and posted commands when they arrive).
  void Command(DayCommand command);
  // A click on a button of the bar: posted only where it means something.
  void BarClick(DayCommand command);
  // A key (without Alt) as it reaches the main window; false when it means nothing here.
  bool KeyPressed(Key key, bool shift, bool ctrl);

  // The road of every date change: day values, sheet, then the category shown (category 0
  // only with showNone).
  void RefreshDay(bool showNone);
  // Goes to `date` and shows it with the entries read again.
  void ShowDate(const DateKey& date);
  // After every size change the next category command wraps the lines for the new width.
  void SizeChanged() { reloadPending_ = true; }
  bool ReloadPending() const { return reloadPending_; }
  void SetReloadPending(bool pending) { reloadPending_ = pending; }

  // The hint line shows string `number` while hints are on.
  void ShowHint(int number);
  void SetBusyState(int state);
  int BusyState() const { return busyState_; }

  // The check marks the menu shows, command by command.
  std::vector<std::pair<DayCommand, bool>> MenuChecks() const;

  // Runs once, whichever way the run ends: the closing remarks when they are on (and asked
  // for), all settings saved, the data closed.
  void ShutDown(bool withRemarks);
  bool IsShutDown() const { return shutDown_; }

 private:
  void DateCommand(DayCommand command);
  void CategoryCommand(int category);
  void ShowNoCategory();
  SettingsRecord& Settings() { return context_.Settings(); }

  DayViewContext context_;
  DataPort& data_;
  MainWindowControl& window_;
  SheetControl* sheet_ = nullptr;
  DayBoxControl* box_ = nullptr;
  CommandRegistry registry_;
  bool reloadPending_ = true;
  int busyState_ = 0;
  bool shutDown_ = false;
};

}  // namespace kalvora
