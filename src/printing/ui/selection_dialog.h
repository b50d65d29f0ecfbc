// dlg_Select: the entries of one list of a sheet's date, each marked "Ja" (printed under
// "Auswahl") or "Nein"; every mark goes to the almanac at once.
#pragma once

#include "platform/canvas.h"
#include "platform/template_dialog.h"
#include "printing/print_selection.h"
#include "settings/settings_record.h"

class QListWidget;

namespace kalvora {

// One line of the list: white on black when chosen, black on light grey otherwise, an entry
// left out of the print in dark grey; the text shortened to the line with "...".
void PaintSelectionLine(Canvas& canvas, const CanvasRect& rect, const SelectionLine& line, bool selected);

class SelectionDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  SelectionDialog(AlmanacFiles& files, SelectionVariant variant, int kind, const DateKey& sheetDate,
                  SettingsRecord& settings, UnsavedMarks* unsaved, QWidget* parent);

  const PrintSelection& Selection() const { return selection_; }
  // The list's chosen line, -1 when it is empty.
  int Current() const;
  void SetCurrent(int row);

  // "&Alle" (true) and "&Keine"; "&Ja" (true) and "&Nein" for the chosen entry.
  void SetAllMarks(bool print);
  void SetOneMark(bool print);

 protected:
  void OnCommand(int number) override;
  void OnCancel() override { Close(); }

 private:
  void ShowCurrent();
  void Close();
  void Tell(const MarkWriting& writing);

  PrintSelection selection_;
  SettingsRecord& settings_;
  QListWidget* list_ = nullptr;
};

}  // namespace kalvora
