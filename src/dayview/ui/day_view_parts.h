#pragma once

#include <functional>

#include "dayview/day_view_context.h"
#include "dayview/day_view_controller.h"

class QWidget;

namespace kalvora {

// The calendar sheet as the main window holds it: a widget driven through SheetControl.
class SheetView : public SheetControl {
 public:
  virtual QWidget* Widget() = 0;
};

// The day display box as the main window holds it: a widget driven through DayBoxControl.
class DayBoxView : public DayBoxControl {
 public:
  virtual QWidget* Widget() = 0;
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
