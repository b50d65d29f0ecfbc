#pragma once

class QAction;
class QWidget;

namespace kalvora {

// Menu items carry their command number in the action property "command", so a menu is
// addressed by number, like the buttons and the string table.
QAction* FindMenuCommand(QWidget* menu, int command);
void CheckMenuCommand(QWidget* menu, int command, bool checked);
// A disabled item is greyed.
void EnableMenuCommand(QWidget* menu, int command, bool enabled);

}  // namespace kalvora
