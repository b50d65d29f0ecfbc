#pragma once

#include <string>
#include <vector>

namespace kalvora {

// One entry of the menu bar "Mnu_Main": a command item, a popup or a separator.
struct MenuNode {
  enum class Kind { Item, Popup, Separator };
  Kind kind = Kind::Item;
  std::string text;  // Windows-1252, "&" marks the mnemonic, "\t" starts the key text
  int command = 0;   // items only
  bool rightAligned = false;
  std::vector<MenuNode> children;
};

// The menu bar, top-level popups in order.
const std::vector<MenuNode>& MainMenu();

// Commands whose menu items carry a check mark.
constexpr bool IsCheckedCommand(int command) {
  return (command >= 533 && command <= 539) || (command >= 306 && command <= 310);
}

// The command button 540 stands for in each category (0 when none is shown).
int SearchCommandForCategory(int category);

}  // namespace kalvora
