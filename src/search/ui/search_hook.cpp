#include "search/ui/search_hook.h"

#include "dayview/ui/subsystem_host.h"
#include "search/ui/search_dialogs.h"

namespace kalvora {

void HookSearch(SubsystemHost& host) {
  host.RegisterCommands(
      {DayCommand::SearchPersonal, DayCommand::SearchPersons, DayCommand::SearchEvents, DayCommand::SearchPatrons,
       DayCommand::SearchNameForms, DayCommand::SearchHolidays, DayCommand::MovableFeasts},
      [&host](DayCommand command) {
        DayViewContext& context = host.Context();
        // The files are looked up at each command: they may have closed since.
        const SearchSources sources{context.data ? context.data->AlmanacIfOpen() : nullptr,
                                    context.data ? context.data->UserFilesIfOpen() : nullptr};
        RunSearchCommand(NumberOf(command), sources, context.Settings(), host.DialogParent());
      });
}

}  // namespace kalvora
