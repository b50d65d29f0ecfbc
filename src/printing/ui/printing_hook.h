#pragma once

#include "printing/ui/birthday_sheet_dialog.h"
#include "printing/ui/diary_print_dialog.h"

namespace kalvora {

class SubsystemHost;

// Registers the birthday and the jubilee sheet (450, 451), the name sheet (452), the diary (453), the order form (525)
// and the printer choice (526) with the main window. `choosePerson` and `chooseCode` open the
// person list and the code list of the entry dialogs.
void HookPrinting(SubsystemHost& host, PrintPersonChooser choosePerson = {}, PrintCodeChooser chooseCode = {});

}  // namespace kalvora
