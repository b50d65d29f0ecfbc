// Dlg_DruckGTgBl: the options of the birthday sheet, and command 450 that prints it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "almanac/user_records.h"
#include "platform/template_dialog.h"
#include "settings/settings_record.h"

class QComboBox;

namespace kalvora {

class AlmanacFiles;
class UserFiles;

// Opens the person list on `number`; true (and the chosen number) on OK.
using PrintPersonChooser = std::function<bool(QWidget* parent, int32_t& number)>;

class BirthdaySheetDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  BirthdaySheetDialog(SettingsRecord& settings, const AlmanacFiles* almanac, const UserFiles* user,
                      PrintPersonChooser chooser, std::filesystem::path iniFile, QWidget* parent);
  const PrintPerson& Person() const { return person_; }
  // The first names are in the name file: the name blocks can be printed.
  bool NamesKnown() const { return namesKnown_; }

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  void ShowPerson();
  void UpdateNameOptions();
  void NChanged();
  void YearChanged();

  SettingsRecord& settings_;
  const AlmanacFiles* almanac_;
  const UserFiles* user_;
  PrintPersonChooser chooser_;
  std::filesystem::path iniFile_;
  PrintPerson person_;
  bool namesKnown_ = false;
};

// Command 450: the dialog, then the sheet on the remembered printer.
void PrintBirthdaySheet(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                        const AlmanacFiles* almanac, const UserFiles* user, const PrintPersonChooser& chooser);

}  // namespace kalvora
