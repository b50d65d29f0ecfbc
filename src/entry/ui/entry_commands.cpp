#include "entry/ui/entry_commands.h"

#include <string>

#include "entry/ui/code_dialogs.h"
#include "entry/ui/diary_dialogs.h"
#include "entry/ui/person_dialogs.h"

namespace kalvora {

bool IsEntryCommand(int command) { return command >= 440 && command <= 442; }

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
      int32_t number = 0;
      AusNListDialog dialog(context, number, parent);
      dialog.Run();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kalvora
