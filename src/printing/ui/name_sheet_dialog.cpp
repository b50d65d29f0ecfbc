/*
 * Asks for a first name, its sex and the parts of the name sheet, then prints that sheet. The
 * dialog opens with the values of the settings record, checks the name when the focus leaves its
 * field and again on OK, and writes the record only after the checks have passed. The command then
 * builds the job from the same record, so the dialog must have ended with 1 before the options are
 * read. The printer choice and the styles work on the record directly while the dialog is open.
 */
#include "printing/ui/name_sheet_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

#include "almanac/almanac_files.h"
#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "printing/name_sheet.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_device.h"
#include "printing/ui/style_dialogs.h"
#include "search/form_list.h"

namespace kalvora {

namespace {
constexpr int kFirstName = 732, kFemale = 733, kMale = 734, kNameDays = 719, kShortForms = 718, kNameForms = 717;
}  // namespace

NameSheetDialog::NameSheetDialog(SettingsRecord& settings, const AlmanacFiles* almanac, std::filesystem::path iniFile,
                                 QWidget* parent)
    : TemplateDialog("Dlg_DruckNamBl", parent), settings_(settings), almanac_(almanac), iniFile_(std::move(iniFile)) {
  MoveToSavedPosition(this, settings_, PositionSlot::Namensblatt);
  SetControlText(kFirstName, settings_.Vorname);
  // Geschlecht is true for male; OnOk stores it the same way.
  if (auto* male = ControlAs<QRadioButton>(kMale)) male->setChecked(settings_.Geschlecht);
  if (auto* female = ControlAs<QRadioButton>(kFemale)) female->setChecked(!settings_.Geschlecht);
  const auto check = [this](int number, bool on) {
    if (auto* box = ControlAs<QCheckBox>(number)) box->setChecked(on);
  };
  check(kNameDays, settings_.NamensblattNamenstage);
  check(kShortForms, settings_.NamensblattKurzformen);
  check(kNameForms, settings_.NamensblattNamensformen);
  if (auto* days = ControlAs<QCheckBox>(kNameDays))
    connect(days, &QCheckBox::toggled, this, [this] { UpdateShortForms(); });
  UpdateShortForms();
  // The opening check sets the sex buttons for the remembered name without a message. It runs
  // before focusChanged is connected, so FocusMoved starts with a dialog that is already filled.
  CheckFirstName(true);
  connect(qApp, &QApplication::focusChanged, this, &NameSheetDialog::FocusMoved);
}

// QObject would drop this connection in its own destructor, after the members of this class are
// gone. A focus change while the child widgets are torn down must not reach FocusMoved by then.
NameSheetDialog::~NameSheetDialog() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void NameSheetDialog::UpdateShortForms() {
  // Disabled, "Mit Nebenformen" keeps its check for when the name days come back.
  auto* days = ControlAs<QCheckBox>(kNameDays);
  if (QWidget* forms = Control(kShortForms)) forms->setEnabled(days != nullptr && days->isChecked());
}

void NameSheetDialog::FocusMoved(QWidget* from, QWidget* to) {
  // Acts only when the focus goes from the name field to another control of this dialog; switching
  // to another window or program asks nothing.
  if (checking_ || from == nullptr || from != Control(kFirstName) || to == nullptr || to->window() != this) return;
  // Leaving the name for a button that ends or leaves the dialog checks nothing: OK checks
  // by itself, and Cancel, Help, "Gerät" and "Schrift" need no name.
  for (int number : {1, 2, 998, 561, 563})
    if (to == Control(number)) return;
  CheckFirstName(false);
}

bool NameSheetDialog::CheckFirstName(bool initial) {
  auto* field = ControlAs<QLineEdit>(kFirstName);
  auto* female = ControlAs<QRadioButton>(kFemale);
  auto* male = ControlAs<QRadioButton>(kMale);
  if (field == nullptr || female == nullptr || male == nullptr) return false;
  // The message box and setFocus below move the focus themselves. While the flag is set,
  // FocusMoved ignores that and does not start a second check.
  checking_ = true;
  // Resets the flag on every way out, including the early returns below.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{checking_};
  const std::string name = TypedFirstName(FromQt(field->text()));
  if (name.empty()) {
    if (initial) return true;
    ShowMessage(this, "Die Eingabe eines Vornamens \nist obligatorisch.", MessageIcon::Exclamation, MessageButtons::Ok,
                "Hinweis");
    field->setFocus();
    return false;
  }
  // The field is rewritten only when the text differs, and OnOk later stores this corrected text.
  if (FromQt(field->text()) != name) field->setText(ToQt(name));
  const NameSex sex = almanac_ != nullptr ? GuessSex(*almanac_, name) : NameSex::kUnknown;
  switch (sex) {
    case NameSex::kMale:
    case NameSex::kFemale: {
      QRadioButton* only = sex == NameSex::kMale ? male : female;
      QRadioButton* other = sex == NameSex::kMale ? female : male;
      if (!initial && only->isChecked()) break;
      // The matching button is enabled and checked before the other one is disabled, so the choice
      // has already moved away from the button that goes grey.
      only->setEnabled(true);
      only->setChecked(true);
      other->setEnabled(false);
      break;
    }
    case NameSex::kBoth:
      // The name fits both sexes: both buttons become usable again and the present choice stays.
      female->setEnabled(true);
      male->setEnabled(true);
      break;
    case NameSex::kUnknown:
      if (initial) break;
      ShowMessage(this,
                  Utf8ToAnsi("Dieser Name ist unbekannt.\nÄndern Sie die Schreibweise, oder wählen Sie bitte eine "
                             "andere Namensform."),
                  MessageIcon::Information, MessageButtons::Ok, "Unbekannter Vorname");
      field->setFocus();
      return false;
  }
  return true;
}

void NameSheetDialog::OnCommand(int number) {
  if (number == 561) {
    // The chosen printer goes straight into settings_, so it stays chosen even if this dialog is
    // cancelled afterwards.
    ChoosePrinterCommand(this, settings_, iniFile_);
  } else if (number == 563) {
    EditPrintStyles(this, Utf8ToAnsi("Namensblätter"), settings_.NamensblattStile, settings_);
  }
}

void NameSheetDialog::OnOk() {
  // Comes first because it also corrects the text in the field, which is stored further down.
  if (!CheckFirstName(false)) return;
  const auto checked = [this](int number) {
    auto* box = ControlAs<QCheckBox>(number);
    return box != nullptr && box->isChecked();
  };
  // "Mit Nebenformen" does not count here: it only adds to the name days, so with that box alone
  // there would be nothing to print.
  if (!checked(kNameDays) && !checked(kNameForms)) {
    ShowMessage(this,
                "Die Auswahl mindestens einer der beiden Optionen\n - Namenstage\n - Namensformen\nist obligatorisch.",
                MessageIcon::Exclamation, MessageButtons::Ok, "Hinweis");
    return;
  }
  SavePosition(this, settings_, PositionSlot::Namensblatt);
  auto* field = ControlAs<QLineEdit>(kFirstName);
  settings_.Vorname = field != nullptr ? FromQt(field->text()) : std::string();
  auto* male = ControlAs<QRadioButton>(kMale);
  settings_.Geschlecht = male != nullptr && male->isChecked();
  settings_.NamensblattNamenstage = checked(kNameDays);
  settings_.NamensblattKurzformen = checked(kShortForms);
  settings_.NamensblattNamensformen = checked(kNameForms);
  EndDialog(1);
}

void PrintNameSheetCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                           const AlmanacFiles* almanac) {
  if (almanac == nullptr) {
    ShowMessage(parent, Utf8ToAnsi("Die Daten sind nicht geöffnet: das Namensblatt kann nicht gedruckt werden."),
                MessageIcon::Stop, MessageButtons::Ok, "Namensblatt");
    return;
  }
  NameSheetDialog dialog(settings, almanac, iniFile, parent);
  if (dialog.Run() != 1) return;
  // OnOk has just written these values, so the record is the dialog's result.
  NameSheetOptions options{settings.Vorname, settings.Geschlecht, settings.NamensblattNamenstage,
                           settings.NamensblattKurzformen, settings.NamensblattNamensformen};
  FormList forms;
  // Related forms are looked up only if a block uses them. With name days on, short forms off and
  // name forms off, the list stays empty.
  if (options.nameForms || (options.nameDays && options.shortForms))
    ExpandForms(*almanac, options.male, options.firstName, forms, nullptr);
  PrintDevice device(settings, iniFile);
  // Read after the dialog has closed, since its "Gerät" button may have changed settings.Device.
  device.SelectRemembered(settings.Device);
  NameSheet sheet(settings.NamensblattStile, device.LoadPrinterMargins(), *almanac, options, forms.Forms());
  device.RunJob(parent, sheet);
}

}  // namespace kalvora
