#include "dayview/command_registry.h"

namespace kalvora {

void CommandRegistry::Register(std::initializer_list<DayCommand> commands, const Runner& run) {
  for (const DayCommand command : commands) runners_[command] = run;
}

bool CommandRegistry::Run(DayCommand command) const {
  const auto found = runners_.find(command);
  if (found == runners_.end()) return false;
  // A copy: a runner may register commands again while it runs.
  const Runner run = found->second;
  run(command);
  return true;
}

}  // namespace kalvora
