#include "dayview/keyboard_table.h"

namespace kalvora {
namespace {
KeyAction Run(int command) { return {KeyAction::Kind::Command, command}; }
}  // namespace

KeyAction MapKey(Key key, bool shift, bool ctrl) {
  switch (key) {
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::Digit9:
      return {KeyAction::Kind::SayingType, static_cast<int>(key) - static_cast<int>(Key::Digit1)};
    case Key::F1:
      return Run(521);
    case Key::F4:
      return Run(shift ? 420 : 534);
    case Key::F5:
      return Run(shift ? 421 : 535);
    case Key::F6:
      return Run(shift ? 421 : 536);
    case Key::F7:
      return Run(shift ? 422 : 537);
    case Key::F8:
      return Run(ctrl ? 424 : shift ? 423 : 538);
    case Key::F9:
      return Run(ctrl ? 427 : shift ? 425 : 539);
    case Key::Up:
      return Run(510);
    case Key::Down:
      return Run(513);
    case Key::Right:
      return Run(511);
    case Key::Left:
      return Run(514);
    case Key::PadPlus:
      return Run(512);
    case Key::PadMinus:
      return Run(515);
    case Key::Delete:
      return Run(533);
    case Key::PageUp:
      return {KeyAction::Kind::PageUp, 0};
    case Key::PageDown:
      return {KeyAction::Kind::PageDown, 0};
    case Key::Home:
      return Run(ctrl ? 516 : 517);
    case Key::Other:
      break;
  }
  return {};
}

}  // namespace kalvora
