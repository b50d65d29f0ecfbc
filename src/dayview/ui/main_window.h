#pragma once

#include <QMainWindow>

#include <memory>

#include "dayview/day_view_controller.h"
#include "dayview/ui/day_view_parts.h"
#include "dayview/ui/subsystem_host.h"

class QMenu;
class QMenuBar;

namespace kalvora {

class ButtonPanel;
class HintLine;

// The main window: button bar, calendar sheet, date pad, day display box and hint line, the
// menu and the keys. It turns menu items, keys and clicks into commands for its controller
// (DayViewController, core), which holds the rules, and shows what the controller asks for.
class KalvoraMainWindow : public QMainWindow, private MainWindowControl {
  Q_OBJECT
 public:
  KalvoraMainWindow(SettingsStore& settings, DataPort& data, const DayViewParts& parts = {}, QWidget* parent = nullptr);
  ~KalvoraMainWindow() override;

  // Opens the data, sets today and computes the day values (after the window exists).
  void SetUp();

  // Runs a command now (menu items and keys); buttons post theirs through PostCommand.
  void Command(int command) { controller_.Command(CommandOf(command)); }
  void PostCommand(int command) { Post(CommandOf(command)); }
  // A key as it reaches the main window from any of the program's windows.
  bool HandleKey(class QKeyEvent* event);

  void RefreshDay(bool showNone) { controller_.RefreshDay(showNone); }
  void ShowHint(int number) { controller_.ShowHint(number); }
  void SetBusyState(int state) { controller_.SetBusyState(state); }

  // Saves the settings and closes the data as the shut-down does, without the closing
  // remarks (the session is ending); the window may then be destroyed.
  void EndWithoutRemarks() { controller_.ShutDown(false); }

  // Brings the window forward, restored from an icon (a second start asks for this).
  void BringToFront();

  DayViewController& Controller() { return controller_; }
  const DayValues& Values() const { return controller_.Values(); }
  void SetCurrentDate(const DateKey& date) { controller_.SetCurrentDate(date); }
  bool ReloadPending() const { return controller_.ReloadPending(); }
  int BusyState() const { return controller_.BusyState(); }
  DayViewContext& Context() { return controller_.Context(); }
  QWidget* Client() const;
  ButtonPanel* ButtonBar() const { return buttonBar_; }
  ButtonPanel* DatePad() const { return datePad_; }
  HintLine* Hints() const { return hintLine_; }
  SheetView* Sheet() const { return sheet_; }
  DayBoxView* DataBox() const { return dataBox_; }
  QMenuBar* MainMenuBar() const { return menuBar(); }
  // The menu as built, top-level popups in order (the help menu last).
  const std::vector<QMenu*>& TopMenus() const { return topMenus_; }
  // Sets the check marks as every opening of the menu does.
  void UpdateMenuChecks();
  // Where the subsystems hook in their commands and reach the day display.
  SubsystemHost& Host() { return *host_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the controller asks of the window.
  void Post(DayCommand command) override;
  void Beep() override;
  void SetBusyCursor(bool busy) override;
  void EnableCategorySearch(bool enabled) override;
  void ShowHintText(int number) override;
  void Relayout() override;
  void Close() override { close(); }
  void CloseOwnerlessWindows() override;

  void BuildMenu();
  void RegisterOwnDialogs();
  void UpdateTitle();
  void EnterDate();

  DayViewController controller_;
  ButtonPanel* buttonBar_ = nullptr;
  ButtonPanel* datePad_ = nullptr;
  HintLine* hintLine_ = nullptr;
  SheetView* sheet_ = nullptr;
  DayBoxView* dataBox_ = nullptr;
  std::vector<QMenu*> topMenus_;
  std::unique_ptr<SubsystemHost> host_;

  class HostOfSubsystems;
};

// The main window of the run, for windows that forward their keys to it.
KalvoraMainWindow* TheMainWindow();

}  // namespace kalvora
