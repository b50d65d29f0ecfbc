#pragma once

#include "platform/template_dialog.h"
#include "settings/settings_record.h"
#include "settingsui/calendar_dialogs.h"

namespace kalvora {

// The subsystem's own dialog templates lie in a resource file of their own.
void EnsureSettingsUiResources();

// One of the six dialogs of the calendar settings and the day display's filters ("Dlg_Land"
// ... "Dlg_Weltgeschehen"). It opens at its saved place with the marks of the settings; OK
// writes the marks and the place back, Cancel writes nothing, not even the place.
class CalendarSettingsDialog : public TemplateDialog {
  Q_OBJECT
 public:
  CalendarSettingsDialog(const CalendarDialogSpec& spec, SettingsRecord& settings, QWidget* parent);

  // The marks as the dialog's controls show them now.
  ControlMarks Marks() const;

 protected:
  void OnOk() override;

 private:
  const CalendarDialogSpec& spec_;
  SettingsRecord& settings_;
};

}  // namespace kalvora
