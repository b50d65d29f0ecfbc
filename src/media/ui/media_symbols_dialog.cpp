/*
 * Edits the symbol settings as four rows of a face, a character and its code, with two radio
 * buttons choosing between separate symbols and a common one. The constructor fills the rows from
 * the settings record, ShowCode and ApplyMode keep the display in step, and the record's symbols
 * change only in OnOk.
 */
#include "media/ui/media_symbols_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "dayview/ui/window_places.h"
#include "media/media_symbols.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

constexpr int kRows = 4;  // sound, picture, text, general

}  // namespace

MediaSymbolsDialog::MediaSymbolsDialog(SettingsRecord& settings, QWidget* parent)
    : TemplateDialog((EnsureMediaResources(), "Dlg_MMZeichen"), parent), settings_(settings) {
  MoveToSavedPosition(this, settings_, PositionSlot::MMediaSymbole);
  const std::vector<std::string> faces = SymbolFaces();
  for (int row = 0; row < kRows; ++row) {
    // Control numbers run in blocks of four, one number per row: row 2 has combo box 638, edit
    // field 642 and code label 646.
    auto* combo = ControlAs<QComboBox>(636 + row);
    auto* edit = ControlAs<QLineEdit>(640 + row);
    if (!combo || !edit) continue;
    for (const std::string& f : faces) combo->addItem(ToQt(f.substr(0, 30)));
    combo->model()->sort(0);
    // Sorting moved the entries, so the stored face is looked up in the order the combo box now
    // has.
    std::vector<std::string> sorted;
    for (int i = 0; i < combo->count(); ++i) sorted.push_back(FromQt(combo->itemText(i)));
    const SymbolStyle& style = settings_.Symbole[static_cast<size_t>(row)];
    combo->setCurrentIndex(SymbolFaceIndex(sorted, style.faceName));
    // Symbol 0 stands for no character and gives an empty field.
    edit->setText(style.symbol ? ToQt(std::string(1, static_cast<char>(style.symbol))) : QString());
    connect(edit, &QLineEdit::textChanged, this, [this, row] { ShowCode(row); });
    // The signal was connected after the text was set, so the first code is shown by hand.
    ShowCode(row);
  }
  if (auto* one = ControlAs<QRadioButton>(631)) one->setChecked(settings_.NurEinSymbol);
  if (auto* single = ControlAs<QRadioButton>(630)) single->setChecked(!settings_.NurEinSymbol);
  for (int radio : {630, 631})
    if (auto* r = ControlAs<QRadioButton>(radio)) connect(r, &QRadioButton::clicked, this, [this] { ApplyMode(); });
  // The clicked signal comes only from the user, not from setChecked, so the first state needs
  // this call.
  ApplyMode();
}

void MediaSymbolsDialog::ShowCode(int row) {
  auto* edit = ControlAs<QLineEdit>(640 + row);
  auto* label = ControlAs<QLabel>(644 + row);
  if (edit && label) label->setText(QString::number(SymbolCode(FromQt(edit->text()))));
}

void MediaSymbolsDialog::ApplyMode() {
  auto* one = ControlAs<QRadioButton>(631);
  const bool common = one && one->isChecked();
  for (int row = 0; row < kRows; ++row) {
    // Row 3 is on in common mode and rows 0 to 2 are off; in the other mode it is the reverse.
    const bool on = (row == 3) == common;
    for (int base : {632, 636, 640, 644})
      if (QWidget* w = Control(base + row)) w->setEnabled(on);
  }
}

void MediaSymbolsDialog::OnOk() {
  SavePosition(this, settings_, PositionSlot::MMediaSymbole);
  // The disabled rows are stored too, so switching the mode later finds their symbols again.
  for (int row = 0; row < kRows; ++row) {
    SymbolStyle& style = settings_.Symbole[static_cast<size_t>(row)];
    auto* combo = ControlAs<QComboBox>(636 + row);
    auto* edit = ControlAs<QLineEdit>(640 + row);
    style.faceName = combo ? FromQt(combo->currentText()).substr(0, 31) : std::string();
    const std::string text = edit ? FromQt(edit->text()) : std::string();
    style.symbol = static_cast<uint8_t>(SymbolCode(text));
  }
  auto* one = ControlAs<QRadioButton>(631);
  settings_.NurEinSymbol = one && one->isChecked();
  EndDialog(1);
}

// Leaves the settings as they were, including the saved position.
void MediaSymbolsDialog::OnCancel() { EndDialog(2); }

bool RunMediaSymbols(SettingsRecord& settings, QWidget* parent) {
  MediaSymbolsDialog dialog(settings, parent);
  return dialog.Run() == 1;
}

}  // namespace kalvora
