/*
 * Shows four margins in number fields and takes them back on OK. The caller reads the result
 * through Values(), which changes only when OK accepts the fields; the settings record receives
 * just the window position.
 */
#include "printing/ui/margins_dialog.h"

#include "dayview/ui/window_places.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "printing/dialog_rules.h"

namespace kalvora {

namespace {
constexpr int kFirstField = 800;  // left, right, top, bottom
}

MarginsDialog::MarginsDialog(const Margins& margins, SettingsRecord& settings, QWidget* parent)
    : TemplateDialog("Dlg_Raender", parent), settings_(settings), margins_(margins) {
  MoveToSavedPosition(this, settings_, PositionSlot::DruckerRaender);
  // Same order as the field numbers: 800 gets left, 801 right, 802 top, 803 bottom. OnOk relies on
  // the same order.
  const int16_t values[] = {margins.left, margins.right, margins.top, margins.bottom};
  for (int i = 0; i < 4; ++i) {
    if (auto* field = ControlAs<NumberField>(kFirstField + i)) {
      field->setMaxLength(2);
      field->SetValue(values[i]);
    }
  }
}

void MarginsDialog::OnOk() {
  // The fields are read into a copy, so a refused bottom margin leaves margins_ as it was although
  // the other three were already taken.
  Margins taken = margins_;
  int16_t* targets[] = {&taken.left, &taken.right, &taken.top, &taken.bottom};
  for (int i = 0; i < 4; ++i) {
    auto* field = ControlAs<NumberField>(kFirstField + i);
    double value = 0;
    if (field == nullptr) continue;
    if (!field->Value(value)) {
      // A margin that is no number of the range would be stored as 0: ask again.
      ShowMessage(this, RangeMessage(NumberRange{0, 60}), MessageIcon::Exclamation);
      field->selectAll();
      field->setFocus();
      return;
    }
    *targets[i] = static_cast<int16_t>(value);
  }
  SavePosition(this, settings_, PositionSlot::DruckerRaender);
  margins_ = taken;
  EndDialog(1);
}

}  // namespace kalvora
