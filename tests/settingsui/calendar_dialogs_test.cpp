/*
 * Checks the calendar dialogs through their descriptions, without opening a window.
 * CalendarDialogFor finds the description for a menu command, MarksFromSettings turns a settings
 * record into checked and unchecked controls, and StoreMarks takes such marks back into a record.
 * AfterCalendarDialog then tells what has to be redrawn.
 */
#include <gtest/gtest.h>

#include "settingsui/calendar_dialogs.h"

namespace kalvora {
namespace {

// Call this only with a command that has a dialog, 300 to 305: EXPECT_NE records a failure but
// does not end the test, and the return needs a valid pointer.
const CalendarDialogSpec& Dialog(int command) {
  const CalendarDialogSpec* d = CalendarDialogFor(command);
  EXPECT_NE(d, nullptr) << command;
  return *d;
}

TEST(CalendarDialogs, EachCommandHasItsDialogSlotAndHelp) {
  const struct {
    int command;
    const char* resource;
    PositionSlot slot;
    int help;
  } cases[] = {
      {300, "Dlg_Land", PositionSlot::Land, 31211},
      {301, "Dlg_Konfession", PositionSlot::Konfession, 31212},
      {302, "Dlg_Spruch", PositionSlot::Spruch, 31213},
      {303, "Dlg_KalRech", PositionSlot::Berechnungen, 31214},
      {304, "Dlg_Personen", PositionSlot::Personen, 31221},
      {305, "Dlg_Weltgeschehen", PositionSlot::Weltgeschehen, 31222},
  };
  for (const auto& c : cases) {
    const CalendarDialogSpec& d = Dialog(c.command);
    EXPECT_EQ(d.resource, c.resource);
    EXPECT_EQ(d.slot, c.slot) << c.command;
    EXPECT_EQ(d.helpContext, c.help) << c.command;
  }
  EXPECT_EQ(CalendarDialogFor(306), nullptr);
  // Together with the table above, this means that a seventh dialog also needs a row here.
  EXPECT_EQ(CalendarDialogs().size(), 6u);
}

// Radio groups: the value in range checks its button; a value out of range checks none;
// OK with no button checked leaves the setting as it was.
TEST(CalendarDialogs, RadioGroupsInAndOut) {
  using S = CalendarSetting;
  const struct {
    int command;
    S setting;
    // A pointer to member lets one table cover several settings, as long as their fields are
    // uint8_t.
    uint8_t SettingsRecord::*field;
    uint8_t value;
    int checkedControl;  // 0: none
  } cases[] = {
      {300, S::Land, &SettingsRecord::Land, 0, 202},
      {300, S::Land, &SettingsRecord::Land, 2, 204},
      {300, S::Land, &SettingsRecord::Land, 3, 0},
      {301, S::Konfession, &SettingsRecord::Konfession, 1, 208},
      {301, S::Konfession, &SettingsRecord::Konfession, 7, 0},
      {302, S::SpruchTyp, &SettingsRecord::SpruchTyp, 8, 219},
      {302, S::SpruchTyp, &SettingsRecord::SpruchTyp, 9, 0},
      {303, S::Sternzeichen, &SettingsRecord::Sternzeichen, 1, 221},
      {303, S::Wochenbeginn, &SettingsRecord::Wochenbeginn, 1, 223},
      {303, S::Wochenbeginn, &SettingsRecord::Wochenbeginn, 200, 0},
  };
  for (const auto& c : cases) {
    const CalendarDialogSpec& d = Dialog(c.command);
    SettingsRecord s = DefaultSettings();
    s.*c.field = c.value;
    const ControlMarks marks = MarksFromSettings(d, s);
    for (const RadioBinding& group : d.radios) {
      // A dialog can have more than one group; 303 has Sternzeichen and Wochenbeginn, and only the
      // one under test is compared.
      if (group.setting != c.setting) continue;
      for (int control : group.controls) {
        // at() throws for a control without an entry, so unchecked buttons need a mark too. Land 2
        // checks 204 alone, while Land 3 checks none of the group.
        EXPECT_EQ(marks.at(control), control == c.checkedControl) << c.command << " " << int(c.value) << " " << control;
      }
    }
    // Taken back as they stand: a value out of range stays what it was.
    SettingsRecord back = s;
    StoreMarks(d, marks, back);
    EXPECT_EQ(back.*c.field, c.value) << c.command;
  }
}

TEST(CalendarDialogs, CheckedButtonsAndBoxesAreStored) {
  SettingsRecord s = DefaultSettings();
  StoreMarks(Dialog(300), {{202, false}, {203, true}, {204, false}}, s);
  EXPECT_EQ(s.Land, 1);
  // Button 215 is the fifth of its group and gives 4, counted from 0; 210 is the check box.
  StoreMarks(Dialog(302), {{215, true}, {210, true}}, s);
  EXPECT_EQ(s.SpruchTyp, 4);
  EXPECT_TRUE(s.SpruchBeibehalten);
  // A box without a mark counts as unchecked and is stored as false, unlike a radio group, which
  // keeps its old value when no button is checked.
  StoreMarks(Dialog(302), {{215, true}}, s);  // the box unchecked: "Anzeige beibehalten" off again
  EXPECT_FALSE(s.SpruchBeibehalten);
  StoreMarks(Dialog(303), {{221, true}, {222, true}}, s);
  EXPECT_EQ(s.Sternzeichen, 1);
  EXPECT_EQ(s.Wochenbeginn, 0);
}

// The sixth event group is control 240, as is the person group "Industrie/Wirtschaft" of the
// other dialog; each dialog maps its own 240.
TEST(CalendarDialogs, GroupSwitchesInTheirOrderWithBothControls240) {
  // Everything starts switched on, so the checks also prove that a control without a mark switches
  // its entry off.
  SettingsRecord s = DefaultSettings();
  s.Personen.fill(true);
  s.Weltgeschehen.fill(true);
  StoreMarks(Dialog(304), {{225, true}, {240, true}, {242, true}}, s);
  for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(s.Personen[i], i == 0 || i == 15 || i == 17) << i;
  StoreMarks(Dialog(305), {{240, true}, {252, true}}, s);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(s.Weltgeschehen[i], i == 5 || i == 7) << i;

  s.Weltgeschehen = {false, false, false, false, false, true, false, false};
  const ControlMarks events = MarksFromSettings(Dialog(305), s);
  EXPECT_TRUE(events.at(240));
  // Control 252 is entry 7, so plain counting would put entry 5 at 250. This dialog uses 240 for
  // it, and 250 must not appear.
  EXPECT_FALSE(events.count(250));
  EXPECT_EQ(events.size(), 8u);
  s.Personen.fill(false);
  s.Personen[15] = true;
  const ControlMarks persons = MarksFromSettings(Dialog(304), s);
  EXPECT_TRUE(persons.at(240));
  EXPECT_FALSE(persons.at(241));
  EXPECT_EQ(persons.size(), 18u);
}

// For the person and event dialogs the result depends on the category too: 304 reloads for 2 and 3
// but does nothing for 4, while 305 reloads for 4 and does nothing for 0 and 2.
TEST(CalendarDialogs, WhatIsRedrawnAfterwards) {
  const struct {
    int command, category;
    AfterDialog after;
  } cases[] = {
      {300, 0, AfterDialog::Refresh},           {303, 4, AfterDialog::Refresh},
      {304, 2, AfterDialog::RefreshWithReload}, {304, 3, AfterDialog::RefreshWithReload},
      {304, 4, AfterDialog::Nothing},           {305, 4, AfterDialog::RefreshWithReload},
      {305, 2, AfterDialog::Nothing},           {305, 0, AfterDialog::Nothing},
  };
  for (const auto& c : cases) EXPECT_EQ(AfterCalendarDialog(c.command, c.category), c.after) << c.command;
}

}  // namespace
}  // namespace kalvora
