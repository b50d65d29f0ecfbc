/*
 * Opens the entry dialogs, either as menu commands or as pickers for the print-outs. HookEntry
 * registers a handler that builds an EntryContext from the host's state when a command arrives and
 * hands it to RunEntryCommand. The two Choose functions build the same kind of context, but run
 * one list dialog and give its choice back. Only HookEntry fills in diaryChanged.
 */
#include "entry/ui/entry_commands.h"

#include <string>

#include "dayview/ui/subsystem_host.h"
#include "entry/diary_change.h"
#include "entry/ui/code_dialogs.h"
#include "entry/ui/diary_dialogs.h"
#include "entry/ui/person_dialogs.h"

namespace kalvora {

bool RunEntryCommand(int command, EntryContext& context, QWidget* parent) {
  switch (command) {
    case 440: {
      IndiListDialog dialog(context, parent);
      dialog.Run();
      return true;
    }
    case 441: {
      std::string code;
      SelCListDialog dialog(context, code, parent);
      dialog.Run();
      return true;
    }
    case 442: {
      // The dialog writes the chosen number into this local on OK, and it is dropped when the case
      // ends.
      int32_t number = 0;
      AusNListDialog dialog(context, number, parent);
      dialog.Run();
      return true;
    }
    default:
      return false;
  }
}

bool ChoosePrintPerson(SubsystemHost& host, int32_t& number, QWidget* parent) {
  DayViewContext& day = host.Context();
  EntryContext context;
  // Without day data the access gets a null pointer, and its reads and stores then report
  // kNotOpen.
  context.records = UserRecordAccess(day.data ? day.data->UserFilesForChange() : nullptr);
  context.settings = day.settings ? &day.Settings() : nullptr;
  EnsureEntryResources();
  // A copy, so the caller's number changes only when Run returns 1.
  int32_t chosen = number;
  AusNListDialog dialog(context, chosen, parent);
  if (dialog.Run() != 1) return false;
  number = chosen;
  return true;
}

bool ChooseSelectionCode(SubsystemHost& host, std::string& code, QWidget* parent) {
  DayViewContext& day = host.Context();
  EntryContext context;
  context.records = UserRecordAccess(day.data ? day.data->UserFilesForChange() : nullptr);
  context.settings = day.settings ? &day.Settings() : nullptr;
  EnsureEntryResources();
  std::string chosen = code;
  SelCListDialog dialog(context, chosen, parent);
  if (dialog.Run() != 1) return false;
  code = chosen;
  return true;
}

void HookEntry(SubsystemHost& host) {
  host.RegisterCommands({DayCommand::EnterPersonal, DayCommand::EnterSelectionCodes, DayCommand::EnterPrintPersons},
                        [&host](DayCommand command) {
                          DayViewContext& day = host.Context();
                          EntryContext context;
                          context.records = UserRecordAccess(day.data ? day.data->UserFilesForChange() : nullptr);
                          context.settings = day.settings ? &day.Settings() : nullptr;
                          context.diaryChanged = [&host](const DateKey& date) {
                            // Asks the host again, because the dialog stays open meanwhile and the
                            // date shown at this moment counts.
                            DayViewContext& now = host.Context();
                            if (now.settings && DiaryChangeIsShown(now.Settings().Rubrik, now.values.currentDate, date))
                              host.Refresh(true);
                          };
                          // The switch works on plain numbers, so the three enumerators must equal
                          // 440 to 442; another value opens nothing.
                          RunEntryCommand(static_cast<int>(command), context, host.DialogParent());
                        });
}

}  // namespace kalvora
