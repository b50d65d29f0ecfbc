#pragma once

class QWidget;

namespace kalvora {

struct EntryContext;

// The commands of the menu "Eingabe": 440 the diary entries, 441 the selection codes (opened
// with an empty code, which is not used afterwards), 442 the persons for the print-outs.
// False for any other command.
bool RunEntryCommand(int command, EntryContext& context, QWidget* parent);
bool IsEntryCommand(int command);

}  // namespace kalvora
