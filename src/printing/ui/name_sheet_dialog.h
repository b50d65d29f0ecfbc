// Dlg_DruckNamBl: the options of the name sheet, and command 452 that prints it.
#pragma once

#include <filesystem>

#include "platform/template_dialog.h"
#include "settings/settings_record.h"

namespace kalvora {

class AlmanacFiles;

class NameSheetDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  NameSheetDialog(SettingsRecord& settings, const AlmanacFiles* almanac, std::filesystem::path iniFile,
                  QWidget* parent);
  ~NameSheetDialog() override;

  // The first name in field 732 upper-cased at its start and looked up in the name file; the
  // sex buttons follow what the file knows of it. `initial` (at opening) says nothing about an
  // empty or unknown name. False when the name is refused (the user has been told).
  bool CheckFirstName(bool initial);

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  void UpdateShortForms();
  void FocusMoved(QWidget* from, QWidget* to);

  SettingsRecord& settings_;
  const AlmanacFiles* almanac_;
  std::filesystem::path iniFile_;
  bool checking_ = false;
};

// Command 452: the dialog, then the sheet on the remembered printer.
void PrintNameSheetCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                           const AlmanacFiles* almanac);

}  // namespace kalvora
