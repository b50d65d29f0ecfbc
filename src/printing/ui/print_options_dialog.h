#pragma once

#include "platform/template_dialog.h"
#include "printing/dialog_rules.h"
#include "printing/print_job.h"

class QLineEdit;

namespace kalvora {

class PrintDevice;

// dlg_Drucken: which pages, how many copies, collated or not. The options change only
// with OK.
class PrintOptionsDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  PrintOptionsDialog(PrintDevice& device, int pages, bool selectionAllowed, JobOptions& options, QWidget* parent);

 protected:
  void OnOk() override;
  void OnCommand(int number) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnablePageGroup(bool enabled);
  bool CheckEdit(int number, const NumberRange& range, long& value);

  PrintDevice& device_;
  JobOptions& options_;
  NumberRange pageRange_;
};

}  // namespace kalvora
