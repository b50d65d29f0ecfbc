#include "platform/menu_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kalvora {

QAction* FindMenuCommand(QWidget* menu, int command) {
  if (menu == nullptr) return nullptr;
  for (QAction* action : menu->actions()) {
    if (action->property("command").toInt() == command && !action->menu()) return action;
    if (QMenu* sub = action->menu()) {
      if (QAction* found = FindMenuCommand(sub, command)) return found;
    }
  }
  return nullptr;
}

void CheckMenuCommand(QWidget* menu, int command, bool checked) {
  if (QAction* action = FindMenuCommand(menu, command)) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
}

void EnableMenuCommand(QWidget* menu, int command, bool enabled) {
  if (QAction* action = FindMenuCommand(menu, command)) action->setEnabled(enabled);
}

}  // namespace kalvora
