#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace kalvora {

struct EntryContext;
class SubsystemHost;

// The commands of the menu "Eingabe": 440 the diary entries, 441 the selection codes (opened
// with an empty code, which is not used afterwards), 442 the persons for the print-outs.
// False for any other command.
bool RunEntryCommand(int command, EntryContext& context, QWidget* parent);

// The person list (Dlg_AusNListe) for the print-outs' "Person" button, opened on `number`;
// true and the chosen number on OK.
bool ChoosePrintPerson(SubsystemHost& host, int32_t& number, QWidget* parent);

// The code list (Dlg_SelCListe) for the diary print's "Liste" button; true and the code on OK.
bool ChooseSelectionCode(SubsystemHost& host, std::string& code, QWidget* parent);

// Registers 440 to 442 with the main window; a diary entry stored or deleted on the shown day
// is in the day display at once.
void HookEntry(SubsystemHost& host);

}  // namespace kalvora
