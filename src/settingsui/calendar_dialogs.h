// The six small dialogs of the calendar settings and of the day display's filters: which
// control of which dialog shows which setting, and how the marks go in and come back.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace kalvora {

enum class CalendarSetting {
  Land,
  Konfession,
  SpruchTyp,
  Sternzeichen,
  Wochenbeginn,
  SpruchBeibehalten,
  PersonGroup,  // Personen[index]
  EventGroup,   // Weltgeschehen[index]
};

// Radio buttons of one setting: the button at position i stands for the value i.
struct RadioBinding {
  CalendarSetting setting;
  std::vector<int> controls;
};

struct CheckBinding {
  int control;
  CalendarSetting setting;
  int index = 0;  // for the person and event groups
};

struct CalendarDialogSpec {
  int command;
  std::string_view resource;  // "Dlg_Land"
  PositionSlot slot;
  int helpContext;
  std::vector<RadioBinding> radios;
  std::vector<CheckBinding> checks;
};

// The dialogs of the commands 300..305, in command order.
const std::vector<CalendarDialogSpec>& CalendarDialogs();
// The dialog of a command, or null.
const CalendarDialogSpec* CalendarDialogFor(int command);

// Checked or not, by control number.
using ControlMarks = std::map<int, bool>;

// The marks a dialog opens with. A value outside its group's range leaves every button of
// the group unchecked.
ControlMarks MarksFromSettings(const CalendarDialogSpec& dialog, const SettingsRecord& settings);
// OK: each group takes the value of its checked button (none checked: the setting stays),
// each check box its mark. Controls missing from marks count as unchecked check boxes.
void StoreMarks(const CalendarDialogSpec& dialog, const ControlMarks& marks, SettingsRecord& settings);

// What the main window does after one of the dialogs 300..305 has closed.
enum class AfterDialog { Nothing, Refresh, RefreshWithReload };
AfterDialog AfterCalendarDialog(int command, int shownCategory);

}  // namespace kalvora
