#pragma once

#include "printing/ui/birthday_sheet_dialog.h"

namespace kalvora {

class SubsystemHost;

// Registers the birthday and the jubilee sheet (450, 451), the order form (525) and the printer choice (526) with
// the main window. `choosePerson` opens the person list of the entry dialogs.
void HookPrinting(SubsystemHost& host, PrintPersonChooser choosePerson = {});

}  // namespace kalvora
