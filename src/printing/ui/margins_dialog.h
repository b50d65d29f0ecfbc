#pragma once

#include "platform/template_dialog.h"
#include "settings/settings_record.h"

namespace kalvora {

// Dlg_Raender: the four margins of one printer, 0 to 60 mm each.
class MarginsDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  MarginsDialog(const Margins& margins, SettingsRecord& settings, QWidget* parent);
  const Margins& Values() const { return margins_; }

 protected:
  void OnOk() override;

 private:
  SettingsRecord& settings_;
  Margins margins_;
};

}  // namespace kalvora
