/*
 * Lets the user set up a birthday or jubilee sheet and then prints it. One dialog class serves
 * both kinds: the kind picks the template, the block of settings and the pair of linked fields in
 * use. The constructor fills the controls from the settings, ShowPerson loads the person and works
 * out what can be enabled, and OnOk writes the controls back. PrintKeepsakeSheet runs the dialog
 * and after OK builds the sheet from the same settings record, taking just the person and whether
 * the names are known from the dialog itself.
 */
#include "printing/ui/birthday_sheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <utility>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "platform/date_field.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/text_codec.h"
#include "printing/print_selection.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_device.h"
#include "printing/ui/selection_dialog.h"
#include "printing/ui/style_dialogs.h"
#include "search/form_list.h"

namespace kalvora {

namespace {

constexpr int kNField = 730, kYearField = 731;
constexpr int kDaysField = 740, kDateField = 741;
constexpr int kNameDays = 719, kShortForms = 718, kNameForms = 717, kZodiac = 720, kMoon = 721;
// The combo box and the ">" button of each entry of SheetChoices::categories.
constexpr int kCombo[6] = {711, 712, 713, 714, 715, 716};
// The index is shared by kCombo, kSelect, kSelectList and the stored categories, so the orders
// must agree: button 725 at index 2 belongs to combo box 713 and opens the events of the month.
constexpr int kSelect[6] = {727, 728, 725, 726, 729, 724};
// The list each ">" opens: births, deaths, the month of the birth (events of the date and of its
// month), the day in other years, the patrons and the holidays of the day.
struct SelectList {
  SelectionVariant variant;
  int kind;
};
constexpr SelectList kSelectList[6] = {{SelectionVariant::Persons, 1}, {SelectionVariant::Persons, 2},
                                       {SelectionVariant::Events, 2},  {SelectionVariant::Events, 1},
                                       {SelectionVariant::Names, 1},   {SelectionVariant::Holidays, 1}};

}  // namespace

// settings_ and choices_ refer into the caller's record, so what the dialog writes is there at
// once and the record must outlive the dialog.
BirthdaySheetDialog::BirthdaySheetDialog(SettingsRecord& settings, const AlmanacFiles* almanac, const UserFiles* user,
                                         PrintPersonChooser chooser, std::filesystem::path iniFile, QWidget* parent,
                                         SheetKind kind)
    : TemplateDialog(kind == SheetKind::Birthday ? "Dlg_DruckGTgBl" : "Dlg_DruckJubBl", parent),
      kind_(kind),
      settings_(settings),
      choices_(kind == SheetKind::Birthday ? settings.Geburtstagsblatt : settings.Jubilaeumsblatt),
      almanac_(almanac),
      user_(user),
      chooser_(std::move(chooser)),
      iniFile_(std::move(iniFile)) {
  MoveToSavedPosition(this, settings_, Slot());
  const SheetChoices& c = choices_;
  for (int i = 0; i < 6; ++i) {
    auto* combo = ControlAs<QComboBox>(kCombo[i]);
    if (combo == nullptr) continue;
    combo->addItems({"Alle", "Auswahl", "Keine"});
    // The stored value is the item's index; anything above 2 has no item and is shown as "Alle".
    combo->setCurrentIndex(c.categories[static_cast<std::size_t>(i)] <= 2 ? c.categories[static_cast<std::size_t>(i)]
                                                                          : 0);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { ShowSelectButtons(); });
  }
  // One call for all six rows, needed because the combo boxes were connected only after their
  // index was set.
  ShowSelectButtons();
  const auto check = [this](int number, bool on) {
    if (auto* box = ControlAs<QCheckBox>(number)) box->setChecked(on);
  };
  check(kNameDays, c.Namenstage);
  check(kShortForms, c.Kurzformen);
  check(kNameForms, c.Namensformen);
  check(kZodiac, c.Sternzeichen);
  check(kMoon, c.Mondphase);
  if (auto* days = ControlAs<QCheckBox>(kNameDays))
    connect(days, &QCheckBox::toggled, this, [this] { UpdateNameOptions(); });
  if (auto* n = ControlAs<NumberField>(kNField)) {
    n->setMaxLength(3);
    n->SetValue(settings_.ZumGeburtstag < 1 ? 1 : settings_.ZumGeburtstag);
    // textEdited comes from the user's typing and not from setText, so a value the program sets
    // that way in one linked field does not set off the handler of the other.
    connect(n, &QLineEdit::textEdited, this, [this] { NChanged(); });
  }
  if (auto* year = ControlAs<NumberField>(kYearField)) {
    year->setMaxLength(4);
    connect(year, &QLineEdit::textEdited, this, [this] { YearChanged(); });
  }
  if (auto* n = ControlAs<NumberField>(kDaysField)) {
    n->setMaxLength(5);
    n->SetValue(settings_.ZumLebenstag < 1 ? 1 : settings_.ZumLebenstag);
    connect(n, &QLineEdit::textEdited, this, [this] { NChanged(); });
  }
  if (auto* date = ControlAs<DateField>(kDateField))
    connect(date->Edit(), &QLineEdit::textEdited, this, [this] { YearChanged(); });
  if (QWidget* button = Control(560)) button->setEnabled(static_cast<bool>(chooser_));
  // Must follow the filling of the number fields, since it works out the linked year or date from
  // n.
  ShowPerson();
}

// To be called before the dialog runs, as the constructor has no files yet and leaves the ">"
// buttons hidden. Both pointers are merely kept, so their targets must stay alive while the dialog
// is in use.
void BirthdaySheetDialog::SetSelectionFiles(AlmanacFiles* files, UnsavedMarks* unsaved) {
  selectionFiles_ = files;
  unsaved_ = unsaved;
  ShowSelectButtons();
}

void BirthdaySheetDialog::ShowSelectButtons() {
  for (int i = 0; i < 6; ++i) {
    auto* combo = ControlAs<QComboBox>(kCombo[i]);
    if (QWidget* select = Control(kSelect[i]))
      select->setVisible(selectionFiles_ != nullptr && combo != nullptr && combo->currentIndex() == kChoiceSelection);
  }
}

void BirthdaySheetDialog::OpenSelection(int row) {
  if (selectionFiles_ == nullptr) return;
  // The same test as in OnOk, so no list opens for a person whose sheet would be refused.
  if (const auto refusal = SheetRefusal(person_)) {
    ShowMessage(this, *refusal, MessageIcon::Exclamation, MessageButtons::Ok, "Hinweis");
    return;
  }
  const SelectList& list = kSelectList[row];
  // The lists go by the date of birth, whatever n is; the deaths are those of that day and month
  // too.
  SelectionDialog dialog(*selectionFiles_, list.variant, list.kind, person_.BirthDate, settings_, unsaved_, this);
  dialog.Run();
}

void BirthdaySheetDialog::ShowPerson() {
  person_ = PrintPerson{};
  // Reset again after a failed read, so that nothing the read may have filled in is shown. The
  // empty person then blanks the labels.
  if (user_ != nullptr && !user_->ReadPrintPerson(settings_.PersonNummer, person_)) person_ = PrintPerson{};
  const bool named = !person_.FirstNames.empty() || !person_.Surname.empty();
  SetControlText(690, named ? person_.FirstNames + " " + person_.Surname : std::string());
  SetControlText(692,
                 person_.BirthDate.empty() ? std::string() : "Geboren am " + LongDateText(person_.BirthDate, false));
  SetControlText(693, person_.BirthPlace.empty() ? std::string() : "in " + person_.BirthPlace);
  if (auto* figure = ControlAs<QLabel>(691)) {
    if (named) {
      figure->setPixmap(QPixmap::fromImage(Picture(person_.Male ? "395" : "396")));
    } else {
      figure->clear();
    }
  }
  // GuessSex serves only as a lookup here: any answer but unknown means the first names were
  // found, and the sex it gives is not used.
  namesKnown_ = almanac_ != nullptr && !person_.FirstNames.empty() &&
                GuessSex(*almanac_, person_.FirstNames) != NameSex::kUnknown;
  // n stays as it is when the person changes, and the linked year or date follows the new date of
  // birth.
  NChanged();
  UpdateNameOptions();
}

void BirthdaySheetDialog::UpdateNameOptions() {
  auto* days = ControlAs<QCheckBox>(kNameDays);
  if (days) days->setEnabled(namesKnown_);
  if (QWidget* forms = Control(kNameForms)) forms->setEnabled(namesKnown_);
  // Short forms depend on the name days being ticked as well. Disabling a box does not clear its
  // tick, so OnOk saves it all the same and the print has to ask NamesKnown itself.
  if (QWidget* shortForms = Control(kShortForms)) shortForms->setEnabled(namesKnown_ && days && days->isChecked());
}

PositionSlot BirthdaySheetDialog::Slot() const {
  return kind_ == SheetKind::Birthday ? PositionSlot::Geburtstagsblatt : PositionSlot::Jubilaeumsblatt;
}

// Carries n over to the linked field: for a birth in 1950, n = 40 gives the year 1990. A jubilee
// sheet gets the date from AnniversaryDate instead. Without a date of birth the linked field is
// left alone.
void BirthdaySheetDialog::NChanged() {
  if (kind_ == SheetKind::Jubilee) {
    auto* n = ControlAs<NumberField>(kDaysField);
    auto* date = ControlAs<DateField>(kDateField);
    if (n == nullptr || date == nullptr || person_.BirthDate.empty()) return;
    const FieldDayNumber wanted = DateKeyToFieldDay(AnniversaryDate(kind_, person_.BirthDate, n->IntValue()));
    if (date->FieldDay() != wanted) date->SetFieldDay(wanted);
    return;
  }
  auto* n = ControlAs<NumberField>(kNField);
  auto* year = ControlAs<NumberField>(kYearField);
  if (n == nullptr || year == nullptr || person_.BirthDate.empty()) return;
  const int birthYear = YearOf(person_.BirthDate);
  const int wanted = birthYear + n->IntValue();
  if (year->IntValue() != wanted) year->SetValue(wanted);
}

// The way back from the linked field to n. Input that gives no usable n changes nothing, so
// half-typed text does not disturb the number.
void BirthdaySheetDialog::YearChanged() {
  if (kind_ == SheetKind::Jubilee) {
    auto* n = ControlAs<NumberField>(kDaysField);
    auto* date = ControlAs<DateField>(kDateField);
    if (n == nullptr || date == nullptr || person_.BirthDate.empty() || date->IsEmpty() || !date->IsValid()) return;
    // Only a date after the birth makes a day of life.
    const int days = DayNumberOf(FieldDayToDateKey(date->FieldDay())) - DayNumberOf(person_.BirthDate);
    // A date ten days after the birth gives n = 10. The upper bound matches the five characters
    // the field takes.
    if (days > 0 && days <= 99999) n->SetValue(days);
    return;
  }
  auto* n = ControlAs<NumberField>(kNField);
  auto* year = ControlAs<NumberField>(kYearField);
  if (n == nullptr || year == nullptr || person_.BirthDate.empty()) return;
  // For a birth in 1950, typing 1990 changes nothing at "1", "19" and "199", which lie before the
  // birth year, and sets n to 40 at the last digit. The bound of 999 matches the three characters
  // of the n field.
  const int birthYear = YearOf(person_.BirthDate);
  // A year up to the birth year itself would make no birthday: n stays as it is.
  if (year->IntValue() > birthYear && year->IntValue() - birthYear <= 999) n->SetValue(year->IntValue() - birthYear);
}

void BirthdaySheetDialog::OnCommand(int number) {
  for (int i = 0; i < 6; ++i)
    if (number == kSelect[i]) {
      OpenSelection(i);
      return;
    }
  if (number == 560 && chooser_) {
    // The chooser works on a copy that starts at the current person, so cancelling it leaves the
    // stored number untouched.
    int32_t chosen = settings_.PersonNummer;
    if (chooser_(this, chosen)) {
      // The choice holds at once, also when the sheet is cancelled afterwards.
      settings_.PersonNummer = chosen;
      ShowPerson();
    }
  } else if (number == 561) {
    ChoosePrinterCommand(this, settings_, iniFile_);
  } else if (number == 563) {
    if (kind_ == SheetKind::Birthday) {
      EditPrintStyles(this, Utf8ToAnsi("Geburtstagsblätter"), settings_.GeburtstagsblattStile, settings_);
    } else {
      EditPrintStyles(this, Utf8ToAnsi("Jubiläumsblätter"), settings_.JubilaeumsblattStile, settings_);
    }
  }
}

// Both checks come before the first write, so a refused OK leaves the settings unchanged and the
// dialog open.
void BirthdaySheetDialog::OnOk() {
  if (const auto refusal = SheetRefusal(person_)) {
    ShowMessage(this, *refusal, MessageIcon::Exclamation, MessageButtons::Ok, "Hinweis");
    return;
  }
  const bool birthday = kind_ == SheetKind::Birthday;
  auto* n = ControlAs<NumberField>(birthday ? kNField : kDaysField);
  double value = 0;
  if (n == nullptr || !n->Value(value)) {
    ShowMessage(this,
                Utf8ToAnsi(birthday ? "Bitte geben Sie eine Zahl von 1 bis 999 ein."
                                    : "Bitte geben Sie eine Zahl von 1 bis 99999 ein."),
                MessageIcon::Exclamation, MessageButtons::Ok, "Hinweis");
    if (n) n->setFocus();
    return;
  }
  SavePosition(this, settings_, Slot());
  if (birthday) {
    // Three digits reach 999 and fit 16 bits; the five digits of the day of life reach 99999 and
    // need 32.
    settings_.ZumGeburtstag = static_cast<int16_t>(value);
  } else {
    settings_.ZumLebenstag = static_cast<int32_t>(value);
  }
  SheetChoices& c = choices_;
  for (int i = 0; i < 6; ++i)
    if (auto* combo = ControlAs<QComboBox>(kCombo[i]))
      c.categories[static_cast<std::size_t>(i)] = static_cast<uint8_t>(combo->currentIndex());
  // A missing check box is saved as off, whereas a missing combo box above keeps its stored
  // category.
  const auto checked = [this](int number) {
    auto* box = ControlAs<QCheckBox>(number);
    return box != nullptr && box->isChecked();
  };
  c.Namenstage = checked(kNameDays);
  c.Kurzformen = checked(kShortForms);
  c.Namensformen = checked(kNameForms);
  c.Sternzeichen = checked(kZodiac);
  c.Mondphase = checked(kMoon);
  EndDialog(1);
}

void PrintKeepsakeSheet(SheetKind kind, QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile,
                        const AlmanacFiles* almanac, const UserFiles* user, const PrintPersonChooser& chooser,
                        AlmanacFiles* marks) {
  const bool birthday = kind == SheetKind::Birthday;
  // Both are needed, as the sheet and the name forms use the almanac directly; marks may be null
  // and then only hides the ">" buttons.
  if (almanac == nullptr || user == nullptr) {
    ShowMessage(parent,
                Utf8ToAnsi(birthday ? "Die Daten sind nicht geöffnet: das Geburtstagsblatt kann nicht gedruckt werden."
                                    : "Die Daten sind nicht geöffnet: das Jubiläumsblatt kann nicht gedruckt werden."),
                MessageIcon::Stop, MessageButtons::Ok, birthday ? "Geburtstagsblatt" : Utf8ToAnsi("Jubiläumsblatt"));
    return;
  }
  BirthdaySheetDialog dialog(settings, almanac, user, chooser, iniFile, parent, kind);
  // Marks the files would not take hold for this command's sheet.
  UnsavedMarks unsaved;
  dialog.SetSelectionFiles(marks, &unsaved);
  // 1 is the value OnOk ends the dialog with; any other result prints nothing.
  if (dialog.Run() != 1) return;
  const PrintPerson person = dialog.Person();
  // Refers to the block OnOk has just written, so it holds the new choices.
  const SheetChoices& c = birthday ? settings.Geburtstagsblatt : settings.Jubilaeumsblatt;
  FormList forms;
  // Forms are gathered only when something uses them: the name forms, or the name days together
  // with the short forms. Short forms ticked alone leave the list empty.
  if (dialog.NamesKnown() && (c.Namensformen || (c.Namenstage && c.Kurzformen)))
    ExpandForms(*almanac, person.Male, person.FirstNames, forms, nullptr);
  PrintDevice device(settings, iniFile);
  device.SelectRemembered(settings.Device);
  KeepsakeSheet sheet(kind, birthday ? settings.GeburtstagsblattStile : settings.JubilaeumsblattStile,
                      device.LoadPrinterMargins(), *almanac, person,
                      birthday ? settings.ZumGeburtstag : settings.ZumLebenstag, c, settings.Sternzeichen == 1,
                      forms.Forms(), dialog.NamesKnown());
  // The same object the dialog filled, so an entry whose mark could not be stored is still treated
  // as the user chose.
  sheet.SetUnsavedMarks(&unsaved);
  device.RunJob(parent, sheet);
}

}  // namespace kalvora
