#pragma once

#include <string>

#include "platform/template_dialog.h"
#include "printing/printer_text.h"
#include "settings/settings_record.h"

namespace kalvora {

// dlg_DruckAbort: shown while a job runs, without a system menu; its Cancel button only
// raises a flag that the job reads between pages.
class PrintAbortDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  PrintAbortDialog(const std::string& title, const PrinterId& printer, SettingsRecord& settings, QWidget* parent);
  bool CancelPressed() const { return cancelled_; }
  void SaveItsPosition();

 protected:
  void OnCancel() override { cancelled_ = true; }
  void OnOk() override { cancelled_ = true; }

 private:
  SettingsRecord& settings_;
  bool cancelled_ = false;
};

}  // namespace kalvora
