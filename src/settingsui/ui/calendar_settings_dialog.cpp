/*
 * Shows a modal choice of check marks and radio buttons described by a CalendarDialogSpec. The
 * constructor loads the template, restores the place and sets the buttons from the settings; OK
 * reads the buttons back and stores them. Spec and settings are held by reference, so both must
 * outlive the dialog.
 */
#include "settingsui/ui/calendar_settings_dialog.h"

#include <QAbstractButton>

#include "dayview/ui/window_places.h"

// Q_INIT_RESOURCE declares a function at the place of its use, so it has to be expanded outside
// any namespace.
static void InitSettingsUiResources() { Q_INIT_RESOURCE(settingsui); }

namespace kalvora {
namespace {

// The template must be readable before the dialog's base builds from it.
const std::string& WithResources(const std::string& name) {
  EnsureSettingsUiResources();
  return name;
}

}  // namespace

void EnsureSettingsUiResources() {
  static const bool done = [] {
    InitSettingsUiResources();
    return true;
  }();
  (void)done;
}

CalendarSettingsDialog::CalendarSettingsDialog(const CalendarDialogSpec& spec, SettingsRecord& settings,
                                               QWidget* parent)
    : TemplateDialog(WithResources(std::string(spec.resource)), parent), spec_(spec), settings_(settings) {
  MoveToSavedPosition(this, settings_, spec_.slot);
  for (const auto& [control, checked] : MarksFromSettings(spec_, settings_)) {
    if (auto* button = ControlAs<QAbstractButton>(control)) button->setChecked(checked);
  }
}

ControlMarks CalendarSettingsDialog::Marks() const {
  ControlMarks marks;
  auto take = [&](int control) {
    // A control that is not found gets no entry at all, rather than an unchecked one.
    if (auto* button = ControlAs<QAbstractButton>(control)) marks[control] = button->isChecked();
  };
  for (const RadioBinding& group : spec_.radios) {
    for (const int control : group.controls) take(control);
  }
  for (const CheckBinding& check : spec_.checks) take(check.control);
  return marks;
}

void CalendarSettingsDialog::OnOk() {
  SavePosition(this, settings_, spec_.slot);
  StoreMarks(spec_, Marks(), settings_);
  EndDialog(1);
}

}  // namespace kalvora
