#pragma once

namespace kalvora {

// The keys the main window knows, independent of the toolkit.
enum class Key {
  Other,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  Up,
  Down,
  Right,
  Left,
  PadPlus,
  PadMinus,
  Delete,
  PageUp,
  PageDown,
  Home,
};

// What a key does: run a command, show a saying type on the sheet, or scroll the box.
struct KeyAction {
  enum class Kind { None, Command, SayingType, PageUp, PageDown };
  Kind kind = Kind::None;
  int value = 0;  // the command number, or the saying type 0..8
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// There is no accelerator table: every key goes through here. Ctrl is tested before Shift.
KeyAction MapKey(Key key, bool shift, bool ctrl);

}  // namespace kalvora
