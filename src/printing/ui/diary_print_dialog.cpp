/*
 * Asks for the title, date range, selection code and order of a diary print and then prints it.
 * The constructor fills the controls from the settings, ShowCodeText keeps the text beside the
 * code in step, and OnOk checks the input and stores it. PrintDiaryCommand then takes its options
 * from the same settings record. An open end of the range stays empty there and is replaced by a
 * limit of the calendar for the print alone.
 */
#include "printing/ui/diary_print_dialog.h"

#include <QLineEdit>
#include <QRadioButton>

#include <utility>

#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "platform/date_field.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "printing/diary_print.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_device.h"
#include "printing/ui/style_dialogs.h"

namespace kalvora {

namespace {
constexpr int kTitle = 735, kFrom = 736, kTo = 737, kCode = 738, kCodeText = 739, kUp = 722, kDown = 723;
}

DiaryPrintDialog::DiaryPrintDialog(SettingsRecord& settings, const UserFiles* user, PrintCodeChooser chooser,
                                   std::filesystem::path iniFile, QWidget* parent)
    : TemplateDialog("Dlg_DruckTageB", parent),
      settings_(settings),
      user_(user),
      chooser_(std::move(chooser)),
      iniFile_(std::move(iniFile)) {
  MoveToSavedPosition(this, settings_, PositionSlot::Tagebuch);
  SetControlText(kTitle, settings_.Titel);
  if (auto* from = ControlAs<DateField>(kFrom)) from->SetFieldDay(DateKeyToFieldDay(settings_.DatumVon));
  if (auto* to = ControlAs<DateField>(kTo)) to->SetFieldDay(DateKeyToFieldDay(settings_.DatumBis));
  SetControlText(kCode, settings_.Selektion);
  if (auto* code = ControlAs<QLineEdit>(kCode))
    connect(code, &QLineEdit::textChanged, this, [this] { ShowCodeText(); });
  if (auto* up = ControlAs<QRadioButton>(kUp)) up->setChecked(settings_.Sortiert);
  if (auto* down = ControlAs<QRadioButton>(kDown)) down->setChecked(!settings_.Sortiert);
  if (QWidget* list = Control(557)) list->setEnabled(static_cast<bool>(chooser_));
  ShowCodeText();
}

void DiaryPrintDialog::ShowCodeText() {
  auto* field = ControlAs<QLineEdit>(kCode);
  const std::string code = field ? FromQt(field->text()) : std::string();
  SelectionCodeRecord record;
  if (code.empty()) {
    SetControlText(kCodeText, "(alle)");
  } else if (user_ != nullptr && user_->ReadSelectionCode(code, record)) {
    SetControlText(kCodeText, record.Text);
  } else {
    SetControlText(kCodeText, "???");
  }
}

void DiaryPrintDialog::OnCommand(int number) {
  if (number == 557 && chooser_) {
    auto* field = ControlAs<QLineEdit>(kCode);
    std::string code = field ? FromQt(field->text()) : std::string();
    // The chooser gets a copy of the code, and the field changes only if it returns true. The
    // focus goes back to the field either way.
    if (chooser_(this, code)) SetControlText(kCode, code);
    if (field) field->setFocus();
    ShowCodeText();
  } else if (number == 561) {
    ChoosePrinterCommand(this, settings_, iniFile_);
  } else if (number == 563) {
    EditPrintStyles(this, Utf8ToAnsi("Tagebücher"), settings_.TagebuchStile, settings_);
  }
}

void DiaryPrintDialog::OnOk() {
  auto* from = ControlAs<DateField>(kFrom);
  auto* to = ControlAs<DateField>(kTo);
  auto* codeField = ControlAs<QLineEdit>(kCode);
  const DateKey von = from ? FieldDayToDateKey(from->FieldDay()) : DateKey{};
  const DateKey bis = to ? FieldDayToDateKey(to->FieldDay()) : DateKey{};
  // The order is checked only when both ends are given. Equal dates pass and make a range of one
  // day.
  if (!von.empty() && !bis.empty() && DayNumberOf(bis) < DayNumberOf(von)) {
    ShowMessage(this, Utf8ToAnsi("'Datum von' ist größer als 'Datum bis'!"), MessageIcon::Exclamation,
                MessageButtons::Ok, "Hinweis");
    if (from) from->setFocus();
    return;
  }
  const std::string code = codeField ? FromQt(codeField->text()) : std::string();
  SelectionCodeRecord record;
  // An empty code needs no lookup. Without user files every other code is refused, as it cannot be
  // looked up.
  if (!code.empty() && (user_ == nullptr || !user_->ReadSelectionCode(code, record))) {
    ShowMessage(this, Utf8ToAnsi("Dieser Selektionscode ist nicht erfaßt!"), MessageIcon::Exclamation,
                MessageButtons::Ok, "Hinweis");
    if (codeField) codeField->setFocus();
    return;
  }
  // Nothing is stored before this point, so a refused OK leaves the settings as they were.
  SavePosition(this, settings_, PositionSlot::Tagebuch);
  auto* title = ControlAs<QLineEdit>(kTitle);
  settings_.Titel = title ? FromQt(title->text()) : std::string();
  settings_.DatumVon = von;
  settings_.DatumBis = bis;
  settings_.Selektion = code;
  auto* up = ControlAs<QRadioButton>(kUp);
  // A single flag holds the order: unless the "up" button is there and checked, the order is saved
  // as down.
  settings_.Sortiert = up != nullptr && up->isChecked();
  EndDialog(1);
}

void PrintDiaryCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                       const UserFiles* user, const PrintCodeChooser& chooser) {
  if (user == nullptr) {
    ShowMessage(parent, Utf8ToAnsi("Die Daten sind nicht geöffnet: das Tagebuch kann nicht gedruckt werden."),
                MessageIcon::Stop, MessageButtons::Ok, "Tagebuch");
    return;
  }
  DiaryPrintDialog dialog(settings, user, chooser, iniFile, parent);
  if (dialog.Run() != 1) return;
  DiaryOptions options{settings.Titel, settings.DatumVon, settings.DatumBis, settings.Selektion, settings.Sortiert};
  // Filled in on the copy, so the settings keep the empty date and the field is empty again next
  // time. With only an end date given, the print starts on 1 January of EarliestYear.
  if (options.from.empty()) options.from = DateKey::FromYmd(EarliestYear, 1, 1);
  if (options.to.empty()) options.to = DateKey::FromYmd(LatestYear, 12, 31);
  PrintDevice device(settings, iniFile);
  device.SelectRemembered(settings.Device);
  DiaryPrint diary(settings.TagebuchStile, device.LoadPrinterMargins(), *user, options);
  device.RunJob(parent, diary);
}

}  // namespace kalvora
