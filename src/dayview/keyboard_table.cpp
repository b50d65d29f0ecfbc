#include "dayview/keyboard_table.h"

#include <array>

namespace kalvora {
namespace {

// The keyboard table: the command of each key without a modifier, with Shift and with Ctrl.
struct KeyRow {
  Key key;
  int plain, shift, ctrl;
};
constexpr std::array<KeyRow, 15> kKeyTable = {{
    {Key::F1, 521, 521, 521},
    {Key::F4, 534, 420, 534},
    {Key::F5, 535, 421, 535},
    {Key::F6, 536, 421, 536},
    {Key::F7, 537, 422, 537},
    {Key::F8, 538, 423, 424},
    {Key::F9, 539, 425, 427},
    {Key::Up, 510, 510, 510},
    {Key::Down, 513, 513, 513},
    {Key::Right, 511, 511, 511},
    {Key::Left, 514, 514, 514},
    {Key::PadPlus, 512, 512, 512},
    {Key::PadMinus, 515, 515, 515},
    {Key::Delete, 533, 533, 533},
    {Key::Home, 517, 517, 516},
}};

}  // namespace

KeyAction MapKey(Key key, bool shift, bool ctrl) {
  if (key >= Key::Digit1 && key <= Key::Digit9) {
    return {KeyAction::Kind::SayingType, static_cast<int>(key) - static_cast<int>(Key::Digit1)};
  }
  if (key == Key::PageUp) return {KeyAction::Kind::PageUp, 0};
  if (key == Key::PageDown) return {KeyAction::Kind::PageDown, 0};
  for (const KeyRow& row : kKeyTable) {
    // Ctrl is tested before Shift.
    if (row.key == key) return {KeyAction::Kind::Command, ctrl ? row.ctrl : shift ? row.shift : row.plain};
  }
  return {};
}

}  // namespace kalvora
