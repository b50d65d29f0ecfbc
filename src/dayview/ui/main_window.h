#pragma once

#include <QMainWindow>

#include <memory>

#include "dayview/command_registry.h"
#include "dayview/ui/day_view_parts.h"
#include "dayview/ui/subsystem_host.h"

class QMenu;
class QMenuBar;

namespace kalvora {

class ButtonPanel;
class HintLine;

// The main window: button bar, calendar sheet, date pad, day display box and hint line,
// the menu, the keys and every command. Commands arrive here from menu, buttons and keys.
class KalvoraMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  KalvoraMainWindow(SettingsStore& settings, DataPort& data, const DayViewParts& parts = {}, QWidget* parent = nullptr);
  ~KalvoraMainWindow() override;

  // Opens the data, sets today and computes the day values (after the window exists).
  void SetUp();

  // Runs a command now (menu items and keys); buttons post theirs through PostCommand.
  void Command(int command);
  void PostCommand(int command);
  // A key as it reaches the main window from any of the program's windows.
  bool HandleKey(class QKeyEvent* event);

  void RefreshDay(bool showNone);
  void ShowHint(int number);
  void SetBusyState(int state);

  // Saves the settings and closes the data as the shut-down does, without the closing
  // remarks (the session is ending); the window may then be destroyed.
  void EndWithoutRemarks();

  // Brings the window forward, restored from an icon (a second start asks for this).
  void BringToFront();

  const DayValues& Values() const { return context_.values; }
  void SetCurrentDate(const DateKey& date);
  bool ReloadPending() const { return reloadPending_; }
  int BusyState() const { return busyState_; }
  DayViewContext& Context() { return context_; }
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
  void BuildMenu();
  void Relayout();
  void UpdateTitle();
  void DateCommand(int command);
  void EnterDate();
  void CategoryCommand(int command);
  void ShowNoCategory();
  void BarClick(int command);
  void ShutDown();

  class HostOfSubsystems;

  DayViewContext context_;
  DataPort& data_;
  ButtonPanel* buttonBar_ = nullptr;
  ButtonPanel* datePad_ = nullptr;
  HintLine* hintLine_ = nullptr;
  SheetView* sheet_ = nullptr;
  DayBoxView* dataBox_ = nullptr;
  std::vector<QMenu*> topMenus_;
  CommandRegistry subsystemCommands_;
  std::unique_ptr<SubsystemHost> host_;
  bool reloadPending_ = true;
  int busyState_ = 0;
  bool shutDown_ = false;
};

// The main window of the run, for windows that forward their keys to it.
KalvoraMainWindow* TheMainWindow();

}  // namespace kalvora
