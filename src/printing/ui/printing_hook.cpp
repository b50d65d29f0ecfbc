/*
 * Connects the print commands of the main window with the functions that carry them out. Each
 * handler asks the host for its context when the command runs, so it works with the data open at
 * that moment and not with the state at registration. From the context it derives the settings
 * file and the open files, and passes an empty path or null pointers on when there is no data.
 */
#include "printing/ui/printing_hook.h"

#include "dayview/ui/subsystem_host.h"
#include "printing/ui/diary_print_dialog.h"
#include "printing/ui/name_sheet_dialog.h"
#include "printing/ui/print_commands.h"
#include "settings/data_directory.h"

namespace kalvora {

// The handlers hold the host by reference, so it must still exist when a command runs. The
// choosers are captured as copies because these parameters end with the call.
void HookPrinting(SubsystemHost& host, PrintPersonChooser choosePerson, PrintCodeChooser chooseCode) {
  host.RegisterCommands({DayCommand::PrintDiary}, [&host, chooseCode](DayCommand) {
    DayViewContext& context = host.Context();
    const std::string directory = context.data ? context.data->Directory() : std::string();
    // An empty directory gives an empty path instead of a bare file name, which would point into
    // the current working directory.
    const std::filesystem::path iniFile =
        directory.empty() ? std::filesystem::path() : DataFilePath(directory, SettingsFileName);
    PrintDiaryCommand(host.DialogParent(), context.Settings(), iniFile,
                      context.data ? context.data->UserFilesIfOpen() : nullptr, chooseCode);
  });
  host.RegisterCommands({DayCommand::PrintNameSheet}, [&host](DayCommand) {
    DayViewContext& context = host.Context();
    const std::string directory = context.data ? context.data->Directory() : std::string();
    const std::filesystem::path iniFile =
        directory.empty() ? std::filesystem::path() : DataFilePath(directory, SettingsFileName);
    PrintNameSheetCommand(host.DialogParent(), context.Settings(), iniFile,
                          context.data ? context.data->AlmanacIfOpen() : nullptr);
  });
  // One handler serves both sheets and tells them apart by the command it receives. Besides the
  // almanac for reading it passes the one from AlmanacForChange.
  host.RegisterCommands(
      {DayCommand::PrintBirthdaySheet, DayCommand::PrintJubileeSheet}, [&host, choosePerson](DayCommand command) {
        DayViewContext& context = host.Context();
        const std::string directory = context.data ? context.data->Directory() : std::string();
        const std::filesystem::path iniFile =
            directory.empty() ? std::filesystem::path() : DataFilePath(directory, SettingsFileName);
        PrintKeepsakeSheet(command == DayCommand::PrintBirthdaySheet ? SheetKind::Birthday : SheetKind::Jubilee,
                           host.DialogParent(), context.Settings(), iniFile,
                           context.data ? context.data->AlmanacIfOpen() : nullptr,
                           context.data ? context.data->UserFilesIfOpen() : nullptr, choosePerson,
                           context.data ? context.data->AlmanacForChange() : nullptr);
      });
  host.RegisterCommands({DayCommand::PrintUpdateOrder, DayCommand::PrinterChoice}, [&host](DayCommand command) {
    DayViewContext& context = host.Context();
    // The margins live in the settings file of the data directory; without one they keep
    // their defaults and are not stored.
    const std::string directory = context.data ? context.data->Directory() : std::string();
    const std::filesystem::path iniFile =
        directory.empty() ? std::filesystem::path() : DataFilePath(directory, SettingsFileName);
    // Just two commands are registered for this handler, so the other branch can only be the
    // printer choice.
    if (command == DayCommand::PrintUpdateOrder) {
      PrintOrderForm(host.DialogParent(), context.Settings(), iniFile);
    } else {
      ChoosePrinterCommand(host.DialogParent(), context.Settings(), iniFile);
    }
  });
}

}  // namespace kalvora
