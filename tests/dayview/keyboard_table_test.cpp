#include <gtest/gtest.h>

#include "dayview/keyboard_table.h"

namespace kalvora {
namespace {

struct KeyCase {
  Key key;
  bool shift;
  bool ctrl;
  KeyAction expected;
};

KeyAction Cmd(int c) { return {KeyAction::Kind::Command, c}; }

TEST(KeyboardTable, EveryKeyWithEveryModifier) {
  const KeyAction pageUp{KeyAction::Kind::PageUp, 0};
  const KeyAction pageDown{KeyAction::Kind::PageDown, 0};
  const KeyCase cases[] = {
      {Key::F1, false, false, Cmd(521)},
      {Key::F1, true, false, Cmd(521)},
      {Key::F1, false, true, Cmd(521)},
      {Key::F4, false, false, Cmd(534)},
      {Key::F4, true, false, Cmd(420)},
      {Key::F4, false, true, Cmd(534)},
      {Key::F5, false, false, Cmd(535)},
      {Key::F5, true, false, Cmd(421)},
      {Key::F5, false, true, Cmd(535)},
      {Key::F6, false, false, Cmd(536)},
      {Key::F6, true, false, Cmd(421)},
      {Key::F6, false, true, Cmd(536)},
      {Key::F7, false, false, Cmd(537)},
      {Key::F7, true, false, Cmd(422)},
      {Key::F7, false, true, Cmd(537)},
      {Key::F8, false, false, Cmd(538)},
      {Key::F8, true, false, Cmd(423)},
      {Key::F8, false, true, Cmd(424)},
      {Key::F8, true, true, Cmd(424)},  // Ctrl is tested before Shift
      {Key::F9, false, false, Cmd(539)},
      {Key::F9, true, false, Cmd(425)},
      {Key::F9, false, true, Cmd(427)},
      {Key::F9, true, true, Cmd(427)},
      {Key::Up, false, false, Cmd(510)},
      {Key::Up, true, false, Cmd(510)},
      {Key::Up, false, true, Cmd(510)},
      {Key::Down, false, false, Cmd(513)},
      {Key::Down, true, true, Cmd(513)},
      {Key::Right, false, false, Cmd(511)},
      {Key::Left, false, false, Cmd(514)},
      {Key::PadPlus, false, false, Cmd(512)},
      {Key::PadMinus, false, true, Cmd(515)},
      {Key::Delete, false, false, Cmd(533)},
      {Key::Delete, true, false, Cmd(533)},
      {Key::Home, false, false, Cmd(517)},
      {Key::Home, true, false, Cmd(517)},
      {Key::Home, false, true, Cmd(516)},
      {Key::PageUp, false, false, pageUp},
      {Key::PageDown, true, true, pageDown},
      {Key::Digit1, false, false, {KeyAction::Kind::SayingType, 0}},
      {Key::Digit5, true, false, {KeyAction::Kind::SayingType, 4}},
      {Key::Digit9, false, true, {KeyAction::Kind::SayingType, 8}},
      {Key::Other, false, false, {}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(MapKey(c.key, c.shift, c.ctrl), c.expected)
        << "key " << static_cast<int>(c.key) << " shift " << c.shift << " ctrl " << c.ctrl;
  }
}

}  // namespace
}  // namespace kalvora
