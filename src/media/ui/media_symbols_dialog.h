// "Dlg_MMZeichen": one symbol per kind of document or one common symbol, each a face and a
// character (command 317).
#pragma once

#include "media/ui/media_context.h"
#include "platform/template_dialog.h"

namespace kalvora {

class MediaSymbolsDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  MediaSymbolsDialog(SettingsRecord& settings, QWidget* parent);

  // Enables the rows of the mode the radio buttons show.
  void ApplyMode();

 protected:
  void OnOk() override;
  void OnCancel() override;

 private:
  void ShowCode(int row);

  SettingsRecord& settings_;
};

// Runs the dialog; true when it ended with OK (the day display is then drawn again).
bool RunMediaSymbols(SettingsRecord& settings, QWidget* parent);

}  // namespace kalvora
