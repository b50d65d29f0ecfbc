// The commands the subsystems handle (searches, entry, print-outs, multimedia, the settings
// dialogs): each subsystem registers its commands with the code that runs them, and the main
// window hands every command it does not run itself to here.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>

#include "dayview/day_command.h"

namespace kalvora {

class CommandRegistry {
 public:
  using Runner = std::function<void(DayCommand command)>;

  // `run` runs each of `commands`. A command has one runner: registering it again replaces the
  // earlier one, which a subsystem's test may use to stand in for a dialog.
  void Register(std::initializer_list<DayCommand> commands, const Runner& run);
  bool Handles(DayCommand command) const { return runners_.count(command) != 0; }
  // Runs the command's runner; false when no subsystem registered it.
  bool Run(DayCommand command) const;

 private:
  std::map<DayCommand, Runner> runners_;
};

}  // namespace kalvora
