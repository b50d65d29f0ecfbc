#pragma once

#include <functional>

#include "dayview/day_values.h"
#include "almanac/data_port.h"
#include "settings/settings_store.h"

class QWidget;

namespace kalvora {

// What the sheet, the day display box and the other windows share with the main window.
struct DayViewContext {
  DayValues values;
  SettingsStore* settings = nullptr;
  DataPort* data = nullptr;
  std::function<void(int)> showHint;     // string number, 0 clears; only while hints are on
  std::function<void(int)> postCommand;  // a command for the main window, run later
  SettingsRecord& Settings() const { return settings->Values(); }
};

// The calendar sheet as the main window drives it.
class SheetView {
 public:
  virtual ~SheetView() = default;
  virtual QWidget* Widget() = 0;
  virtual void DrawFront() = 0;
  virtual void ShowBack() = 0;
  virtual void SelectSayingType(int type) = 0;  // 0..8, from the digit keys
  virtual void ToggleSayingWindow() = 0;
};

// The day display box as the main window drives it.
class DayBoxView {
 public:
  virtual ~DayBoxView() = default;
  virtual QWidget* Widget() = 0;
  // Category 1..6. With reread the box is cleared and the day's entries are read and
  // wrapped again; either way the title band and the visible lines are drawn.
  virtual void ShowCategory(int category, bool reread) = 0;
  // Category 0: the empty title band and the pictures of no category.
  virtual void ShowNoneScreen() = 0;
  virtual void PageUp() = 0;
  virtual void PageDown() = 0;
};

// The parts the main window puts in its two slots.
SheetView* CreateSheetView(QWidget* parent, DayViewContext& context);
DayBoxView* CreateDayBoxView(QWidget* parent, DayViewContext& context);

// How a main window makes its two parts; tests put recording parts there. The parts must be
// widgets, children of parent.
struct DayViewParts {
  std::function<SheetView*(QWidget* parent, DayViewContext& context)> sheet = CreateSheetView;
  std::function<DayBoxView*(QWidget* parent, DayViewContext& context)> box = CreateDayBoxView;
};

}  // namespace kalvora
