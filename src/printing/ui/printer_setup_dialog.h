#pragma once

#include <vector>

#include "platform/template_dialog.h"
#include "printing/printer_text.h"

namespace kalvora {

class PrintDevice;

// dlg_DruckerSetUp: one line "device an port" per printer, sorted; OK, "Setup" and
// "Ränder" apply the line shown, Cancel brings the printer of the opening back.
class PrinterSetupDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  PrinterSetupDialog(PrintDevice& device, QWidget* parent);
  const std::vector<PrinterId>& Printers() const { return printers_; }

 protected:
  void OnOk() override;
  void OnCancel() override;
  void OnCommand(int number) override;

 private:
  bool ApplySelectedLine();

  PrintDevice& device_;
  PrinterId kept_;
  std::vector<PrinterId> printers_;  // in the order of the lines
};

}  // namespace kalvora
