// What a subsystem (search, entry, print-outs, multimedia, settings dialogs) gets from the
// main window when it hooks in: the window its dialogs belong to, the current day with the
// settings and the data files, a place to register the commands it runs, and the day display
// to refresh after a change. The hooks are called once, in src/app/ui/subsystem_hooks.cpp.
#pragma once

#include <initializer_list>

#include "dayview/command_registry.h"
#include "dayview/ui/day_view_parts.h"

class QWidget;

namespace kalvora {

class SubsystemHost {
 public:
  virtual ~SubsystemHost() = default;
  // The parent of the subsystem's dialogs and windows (the main window).
  virtual QWidget* DialogParent() = 0;
  // The current day, the settings and the data files (through their ports).
  virtual DayViewContext& Context() = 0;
  // `run` runs each of `commands` when it comes from menu, key or button.
  virtual void RegisterCommands(std::initializer_list<DayCommand> commands, const CommandRegistry::Runner& run) = 0;
  // Shows the sheet and the shown category again (category 0 shows its pictures); with
  // reload the category's entries are read again first.
  virtual void Refresh(bool reload) = 0;
  // Whether the next category command reads the entries again (a display dialog sets this
  // when its category is the one shown).
  virtual void SetReloadPending(bool pending) = 0;
  // Goes to `date` and shows it with its entries read again.
  virtual void ShowDate(const DateKey& date) = 0;
};

}  // namespace kalvora
