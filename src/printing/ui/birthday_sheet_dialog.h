// Dlg_DruckGTgBl: the options of the birthday sheet, and command 450 that prints it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "almanac/user_records.h"
#include "printing/keepsake_sheet.h"
#include "dayview/ui/window_places.h"
#include "platform/template_dialog.h"
#include "settings/settings_record.h"

class QComboBox;

namespace kalvora {

class AlmanacFiles;
class UnsavedMarks;
class UserFiles;

// Opens the person list on `number`; true (and the chosen number) on OK.
using PrintPersonChooser = std::function<bool(QWidget* parent, int32_t& number)>;

// Dlg_DruckGTgBl (birthday sheet) and Dlg_DruckJubBl (jubilee sheet): the same dialog but for
// n and its linked field (the year of the n-th birthday, the date of the n-th day of life).
class BirthdaySheetDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  BirthdaySheetDialog(SettingsRecord& settings, const AlmanacFiles* almanac, const UserFiles* user,
                      PrintPersonChooser chooser, std::filesystem::path iniFile, QWidget* parent,
                      SheetKind kind = SheetKind::Birthday);
  const PrintPerson& Person() const { return person_; }
  // The first names are in the name file: the name blocks can be printed.
  bool NamesKnown() const { return namesKnown_; }
  // The files the ">" buttons write their marks to, and where marks the files would not take
  // are kept; without files the buttons stay hidden.
  void SetSelectionFiles(AlmanacFiles* files, UnsavedMarks* unsaved);

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  PositionSlot Slot() const;
  void ShowPerson();
  void UpdateNameOptions();
  void NChanged();
  void YearChanged();
  void ShowSelectButtons();
  void OpenSelection(int row);

  SheetKind kind_;
  SettingsRecord& settings_;
  SheetChoices& choices_;
  const AlmanacFiles* almanac_;
  const UserFiles* user_;
  PrintPersonChooser chooser_;
  std::filesystem::path iniFile_;
  PrintPerson person_;
  bool namesKnown_ = false;
  AlmanacFiles* selectionFiles_ = nullptr;
  UnsavedMarks* unsaved_ = nullptr;
};

// Commands 450 and 451: the dialog, then the sheet on the remembered printer.
// `marks` are the files the ">" buttons write to (null: no choice of single entries).
void PrintKeepsakeSheet(SheetKind kind, QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                        const AlmanacFiles* almanac, const UserFiles* user, const PrintPersonChooser& chooser,
                        AlmanacFiles* marks = nullptr);

}  // namespace kalvora
