/*
 * Connects the settings commands to the main window by wrapping the host's settings, refresh and
 * reload flag in callbacks, and registers one handler that passes each command's number on to Run.
 */
#include "settingsui/ui/settings_hook.h"

#include "dayview/ui/subsystem_host.h"
#include "settingsui/ui/settings_commands.h"

namespace kalvora {

SettingsCommands* HookSettingsUi(SubsystemHost& host) {
  SettingsCommands::Host commandsHost;
  commandsHost.window = host.DialogParent();
  // The callbacks keep a reference to the host, so it must outlive their use; the settings are
  // looked up anew on each call.
  commandsHost.settings = [&host]() -> SettingsRecord& { return host.Context().Settings(); };
  commandsHost.refresh = [&host](bool reload) { host.Refresh(reload); };
  commandsHost.reloadLater = [&host] { host.SetReloadPending(true); };
  auto* commands = new SettingsCommands(std::move(commandsHost));
  host.RegisterCommands({DayCommand::CountryDialog, DayCommand::ConfessionDialog, DayCommand::SayingDialog,
                         DayCommand::CalculationDialog, DayCommand::PersonGroupsDialog, DayCommand::EventGroupsDialog,
                         DayCommand::DisplayPersonal, DayCommand::DisplayBirthdays, DayCommand::DisplayDeathDays,
                         DayCommand::DisplayEvents, DayCommand::DisplayPatrons, DayCommand::DisplayHolidays},
                        [commands](DayCommand command) { commands->Run(NumberOf(command)); });
  return commands;
}

}  // namespace kalvora
