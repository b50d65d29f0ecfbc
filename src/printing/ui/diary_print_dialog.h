// Dlg_DruckTageB: the options of the diary print, and command 453 that prints it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/template_dialog.h"
#include "settings/settings_record.h"

namespace kalvora {

class UserFiles;

// Opens the list of selection codes on `code`; true (and the chosen code) on OK.
using PrintCodeChooser = std::function<bool(QWidget* parent, std::string& code)>;

class DiaryPrintDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  DiaryPrintDialog(SettingsRecord& settings, const UserFiles* user, PrintCodeChooser chooser,
                   std::filesystem::path iniFile, QWidget* parent);

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  void ShowCodeText();

  SettingsRecord& settings_;
  const UserFiles* user_;
  PrintCodeChooser chooser_;
  std::filesystem::path iniFile_;
};

void PrintDiaryCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                       const UserFiles* user, const PrintCodeChooser& chooser);

}  // namespace kalvora
