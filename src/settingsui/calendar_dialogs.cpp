/*
 * Links the controls of six dialogs to fields of the settings record through one table. A dialog's
 * row is looked up by its command; MarksFromSettings turns the record into marks for its controls,
 * and StoreMarks turns marks back into the record. Both reach the record through Read and Write,
 * so a new CalendarSetting needs a case in both switches. AfterCalendarDialog is separate from the
 * table and decides by command and shown category alone.
 */
#include "settingsui/calendar_dialogs.h"

namespace kalvora {
namespace {

// The position in the list becomes the index in the settings array: of the person controls, 225
// gets index 0 and 242 gets index 17. Reordering the list would attach saved flags to other boxes.
std::vector<CheckBinding> GroupChecks(CalendarSetting setting, const std::vector<int>& controls) {
  std::vector<CheckBinding> checks;
  for (std::size_t i = 0; i < controls.size(); ++i) checks.push_back({controls[i], setting, static_cast<int>(i)});
  return checks;
}

// In a radio list the position is the stored value, so 204, third in its list, stands for Land 2.
// Inserting a button anywhere but at the end changes what saved settings mean.
std::vector<CalendarDialogSpec> BuildDialogs() {
  using S = CalendarSetting;
  std::vector<CalendarDialogSpec> d;
  d.push_back({300, "Dlg_Land", PositionSlot::Land, 31211, {{S::Land, {202, 203, 204}}}, {}});
  d.push_back({301, "Dlg_Konfession", PositionSlot::Konfession, 31212, {{S::Konfession, {207, 208}}}, {}});
  d.push_back({302,
               "Dlg_Spruch",
               PositionSlot::Spruch,
               31213,
               {{S::SpruchTyp, {211, 212, 213, 214, 215, 216, 217, 218, 219}}},
               {{210, S::SpruchBeibehalten}}});
  d.push_back({303,
               "Dlg_KalRech",
               PositionSlot::Berechnungen,
               31214,
               {{S::Sternzeichen, {220, 221}}, {S::Wochenbeginn, {222, 223}}},
               {}});
  // Control 240 occurs here with index 15 and in the next dialog with index 5. The two do not
  // clash, because marks are built and stored for one dialog at a time.
  d.push_back({304,
               "Dlg_Personen",
               PositionSlot::Personen,
               31221,
               {},
               GroupChecks(S::PersonGroup, {225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
                                            240, 241, 242})});
  // The sixth event group has always been control 240, not 250; the templates keep it.
  d.push_back({305,
               "Dlg_Weltgeschehen",
               PositionSlot::Weltgeschehen,
               31222,
               {},
               GroupChecks(S::EventGroup, {245, 246, 247, 248, 249, 240, 251, 252})});
  return d;
}

// Flags come back as 1 or 0, so that radio values and check boxes share one int path. The index
// counts only for the person and event groups; the other settings ignore it.
int Read(const SettingsRecord& s, CalendarSetting setting, int index) {
  switch (setting) {
    case CalendarSetting::Land:
      return s.Land;
    case CalendarSetting::Konfession:
      return s.Konfession;
    case CalendarSetting::SpruchTyp:
      return s.SpruchTyp;
    case CalendarSetting::Sternzeichen:
      return s.Sternzeichen;
    case CalendarSetting::Wochenbeginn:
      return s.Wochenbeginn;
    case CalendarSetting::SpruchBeibehalten:
      return s.SpruchBeibehalten ? 1 : 0;
    case CalendarSetting::PersonGroup:
      return s.Personen.at(static_cast<std::size_t>(index)) ? 1 : 0;
    case CalendarSetting::EventGroup:
      return s.Weltgeschehen.at(static_cast<std::size_t>(index)) ? 1 : 0;
  }
  return 0;
}

// The counterpart of Read. StoreMarks passes button positions, at most 8 for the nine SpruchTyp
// buttons, or 0 and 1 for check boxes, so the narrowing to a byte loses nothing.
void Write(SettingsRecord& s, CalendarSetting setting, int index, int value) {
  const auto byte = static_cast<uint8_t>(value);
  switch (setting) {
    case CalendarSetting::Land:
      s.Land = byte;
      break;
    case CalendarSetting::Konfession:
      s.Konfession = byte;
      break;
    case CalendarSetting::SpruchTyp:
      s.SpruchTyp = byte;
      break;
    case CalendarSetting::Sternzeichen:
      s.Sternzeichen = byte;
      break;
    case CalendarSetting::Wochenbeginn:
      s.Wochenbeginn = byte;
      break;
    case CalendarSetting::SpruchBeibehalten:
      s.SpruchBeibehalten = value != 0;
      break;
    case CalendarSetting::PersonGroup:
      s.Personen.at(static_cast<std::size_t>(index)) = value != 0;
      break;
    case CalendarSetting::EventGroup:
      s.Weltgeschehen.at(static_cast<std::size_t>(index)) = value != 0;
      break;
  }
}

// Uses find() because operator[] would insert missing controls and does not work on a const map.
bool Marked(const ControlMarks& marks, int control) {
  const auto it = marks.find(control);
  return it != marks.end() && it->second;
}

}  // namespace

// Built on the first call and kept until the program ends, so the pointers from CalendarDialogFor
// stay valid and must not be deleted.
const std::vector<CalendarDialogSpec>& CalendarDialogs() {
  static const std::vector<CalendarDialogSpec> dialogs = BuildDialogs();
  return dialogs;
}

const CalendarDialogSpec* CalendarDialogFor(int command) {
  for (const CalendarDialogSpec& d : CalendarDialogs()) {
    if (d.command == command) return &d;
  }
  return nullptr;
}

ControlMarks MarksFromSettings(const CalendarDialogSpec& dialog, const SettingsRecord& settings) {
  ControlMarks marks;
  for (const RadioBinding& group : dialog.radios) {
    const int value = Read(settings, group.setting, 0);
    for (std::size_t i = 0; i < group.controls.size(); ++i) {
      // Each button gets an entry, the unchecked ones too: Land 2 gives 202 false, 203 false and
      // 204 true.
      marks[group.controls[i]] = value == static_cast<int>(i);
    }
  }
  for (const CheckBinding& check : dialog.checks) {
    marks[check.control] = Read(settings, check.setting, check.index) != 0;
  }
  return marks;
}

void StoreMarks(const CalendarDialogSpec& dialog, const ControlMarks& marks, SettingsRecord& settings) {
  for (const RadioBinding& group : dialog.radios) {
    for (std::size_t i = 0; i < group.controls.size(); ++i) {
      // The first marked button in list order wins. With none marked nothing is written, so an
      // out-of-range value that opened with no button checked survives an OK without a choice.
      if (Marked(marks, group.controls[i])) {
        Write(settings, group.setting, 0, static_cast<int>(i));
        break;
      }
    }
  }
  // Unlike a radio group, a check box is written in each case. Marks must therefore cover all
  // boxes of the dialog: an empty map for command 304 would clear all 18 person groups.
  for (const CheckBinding& check : dialog.checks) {
    Write(settings, check.setting, check.index, Marked(marks, check.control) ? 1 : 0);
  }
}

// Commands 300 to 303 refresh whatever category is shown. The two filter dialogs matter only to
// the categories they filter: 304 with category 3 reloads, 304 with category 4 does nothing.
AfterDialog AfterCalendarDialog(int command, int shownCategory) {
  if (command >= 300 && command <= 303) return AfterDialog::Refresh;
  if (command == 304 && (shownCategory == 2 || shownCategory == 3)) return AfterDialog::RefreshWithReload;
  if (command == 305 && shownCategory == 4) return AfterDialog::RefreshWithReload;
  return AfterDialog::Nothing;
}

}  // namespace kalvora
