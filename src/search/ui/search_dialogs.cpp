/*
 * Puts the searches behind dialogs that share one base class for field access, window position and
 * the search button. A dialog fills its fields from the settings when it is built; its Search
 * writes them back, checks that there is something to look for, and runs the search under a
 * DialogSearchObserver, which shows progress and hits. The dialog stays open afterwards, ready for
 * another search. Name forms and movable feasts are shown in list dialogs of their own instead.
 * RunSearchCommand maps a command number to a dialog and runs it.
 */
#include "search/ui/search_dialogs.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "calendar/search_key.h"
#include "dayview/ui/window_places.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"
#include "search/searches.h"
#include "search/ui/search_progress.h"

namespace kalvora {
namespace {

constexpr int kSearchButton = 550;
constexpr int kBackButton = 552;
constexpr int kCopyButton = 559;
// The message in MovableFeastDialog::Search spells out these two years, so it has to change along
// with them.
constexpr int kEarliestFeastYear = 1583, kLatestFeastYear = 2299;

const FontSpec kListFont{"Arial", -11};

std::string FirstUpper(std::string text) {
  if (!text.empty()) text[0] = UpperChar(text[0]);
  return text;
}

// Paints the feast list's items through the canvas; the list keeps the item's index.
class FeastItemDelegate : public QAbstractItemDelegate {
 public:
  FeastItemDelegate(const FeastListDialog& dialog, int height, QObject* parent)
      : QAbstractItemDelegate(parent), dialog_(dialog), height_(height) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The entry carries its position in the dialog's items under UserRole. A number outside the
    // items paints nothing rather than reading past the vector.
    const int i = index.data(Qt::UserRole).toInt();
    if (i < 0 || static_cast<size_t>(i) >= dialog_.Items().size()) return;
    QtCanvas canvas(painter);
    const QRect r = option.rect;
    // QRect::right() and bottom() name the last pixel inside, while the canvas rectangle takes the
    // edge after it. A row from 0 with a width of 200 has right() 199 and is passed on as 200.
    PaintFeastItem(canvas, CanvasRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                   dialog_.Items()[static_cast<size_t>(i)], option.state & QStyle::State_Selected,
                   dialog_.DateColumnWidth());
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, height_}; }

 private:
  const FeastListDialog& dialog_;
  int height_;
};

}  // namespace

// --- the common part

SearchDialog::SearchDialog(const std::string& name, PositionSlot slot, const SearchSources& sources,
                           SettingsRecord& settings, QWidget* parent)
    : TemplateDialog((EnsureSearchResources(), name), parent), sources_(sources), settings_(settings), slot_(slot) {
  // EnsureSearchResources has already run by now: the comma expression in the initialiser calls it
  // before the base class looks up the template by name. The slot used here is the one done()
  // saves to.
  MoveToSavedPosition(this, settings_, slot_);
}

// The position is saved before the base class ends the dialog, while the window still stands where
// the user left it.
void SearchDialog::done(int result) {
  SavePosition(this, settings_, slot_);
  TemplateDialog::done(result);
}

void SearchDialog::OnCommand(int number) {
  if (number == kSearchButton) Search();
}

// The field helpers put up with a missing control or one of another type: reading gives an empty
// text, 0 or false, and writing does nothing. A wrong control number therefore shows up as an
// empty criterion, not as an error.
std::string SearchDialog::Text(int number) const {
  if (auto* field = ControlAs<TextField>(number)) return field->Text();
  return {};
}

void SearchDialog::SetText(int number, const std::string& text) {
  if (auto* field = ControlAs<TextField>(number)) field->SetText(text);
}

int SearchDialog::Number(int number) const {
  if (auto* field = ControlAs<NumberField>(number)) return field->IntValue();
  return 0;
}

// With `emptyForZero` a value of 0 leaves the field blank, as the person dates need, where 0
// stands for not given. The event years pass false, so a 0 there is shown as a digit.
void SearchDialog::SetNumber(int number, int value, bool emptyForZero) {
  auto* field = ControlAs<NumberField>(number);
  if (!field) return;
  if (value == 0 && emptyForZero) {
    field->clear();
  } else {
    field->setText(QString::number(value));
  }
}

// QAbstractButton is the common base of radio buttons and check boxes, so one helper serves both.
bool SearchDialog::Checked(int number) const {
  if (auto* button = ControlAs<QAbstractButton>(number)) return button->isChecked();
  return false;
}

// For a choice between radio buttons, callers check only the chosen one and rely on the buttons
// excluding each other to clear the rest.
void SearchDialog::SetChecked(int number, bool checked) {
  if (auto* button = ControlAs<QAbstractButton>(number)) button->setChecked(checked);
}

void SearchDialog::FocusField(int number) {
  if (QWidget* w = Control(number)) w->setFocus();
}

// Tells the user when no almanac is open and then returns null, so a caller only has to leave
// without a message of its own.
const AlmanacFiles* SearchDialog::Almanac() {
  if (!sources_.almanac) {
    // The literal is split after \xF6 because a hex escape takes in every hex digit that follows,
    // and the f of the next syllable is one. The second \xF6 is followed by g, which is not, and
    // needs no split.
    ShowMessage(this,
                "Die Almanach-Dateien sind nicht ge\xF6"
                "ffnet; die Suche ist nicht m\xF6glich.",
                MessageIcon::Exclamation);
  }
  return sources_.almanac;
}

// --- "Persönliche Daten suchen"

DiarySearchDialog::DiarySearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchIndi", PositionSlot::SuchPersDaten, sources, settings, parent) {
  SetText(262, settings_.PersDatenName);
  SetText(263, settings_.PersDatenStichW);
}

void DiarySearchDialog::Search() {
  // The typed texts go into the settings before any check, so they are remembered even if the
  // search does not run.
  settings_.PersDatenName = Text(262);
  settings_.PersDatenStichW = Text(263);
  // Empty criteria end the search before the file check, so pressing the button on a blank dialog
  // brings no message.
  if (settings_.PersDatenName.empty() && settings_.PersDatenStichW.empty()) return;
  if (!sources_.user) {
    ShowMessage(this,
                "Die Datei der pers\xF6nlichen Daten ist nicht ge\xF6"
                "ffnet; die Suche ist nicht m\xF6glich.",
                MessageIcon::Exclamation);
    return;
  }
  DialogSearchObserver observer(this, settings_);
  RunDiarySearch(*sources_.user, settings_.PersDatenName, settings_.PersDatenStichW, observer);
  FocusField(262);
}

// --- "Personen suchen"

PersonSearchDialog::PersonSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchPers", PositionSlot::SuchPersonen, sources, settings, parent) {
  const SettingsRecord& s = settings_;
  SetText(264, s.PersonenName);
  // These numbers use 0 for "not given", and the field is then left blank.
  SetNumber(265, s.PersonenGebT, true);
  SetNumber(266, s.PersonenGebM, true);
  SetNumber(267, s.PersonenGeburtsjahr, true);
  SetNumber(268, s.PersonenGestT, true);
  SetNumber(269, s.PersonenGestM, true);
  SetNumber(270, s.PersonenTodesjahr, true);
  SetText(271, s.PersonenNation);
  SetText(272, s.PersonenBeruf);
}

void PersonSearchDialog::Search() {
  SettingsRecord& s = settings_;
  s.PersonenName = Text(264);
  s.PersonenGebT = static_cast<uint8_t>(Number(265));
  s.PersonenGebM = static_cast<uint8_t>(Number(266));
  s.PersonenGeburtsjahr = static_cast<int16_t>(Number(267));
  s.PersonenGestT = static_cast<uint8_t>(Number(268));
  s.PersonenGestM = static_cast<uint8_t>(Number(269));
  s.PersonenTodesjahr = static_cast<int16_t>(Number(270));
  s.PersonenNation = Text(271);
  s.PersonenBeruf = Text(272);
  // The criteria are copied from the settings and not from the fields, so the search uses the very
  // values that will be shown next time.
  PersonCriteria c;
  c.name = s.PersonenName;
  c.bornDay = s.PersonenGebT, c.bornMonth = s.PersonenGebM, c.bornYear = s.PersonenGeburtsjahr;
  c.diedDay = s.PersonenGestT, c.diedMonth = s.PersonenGestM, c.diedYear = s.PersonenTodesjahr;
  c.nation = s.PersonenNation;
  c.profession = s.PersonenBeruf;
  if (c.Empty()) return;
  const AlmanacFiles* files = Almanac();
  if (!files) return;
  DialogSearchObserver observer(this, settings_);
  // The cache belongs to the dialog: a second search by name in the same open dialog can skip
  // persons by their kept texts, and the texts go away with the dialog.
  RunPersonSearch(*files, c, observer, &cache_);
  FocusField(264);
}

// --- "Weltgeschehen suchen"

EventSearchDialog::EventSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchErei", PositionSlot::SuchEreignisse, sources, settings, parent) {
  SetText(273, settings_.WeltStichwort1);
  SetText(274, settings_.WeltStichwort2);
  // True stands for button 276 and false for 275; Search reads the choice back from 276 alone.
  SetChecked(settings_.WeltVerknuepfung ? 276 : 275, true);
  SetNumber(277, settings_.WeltJahrVon, false);
  SetNumber(278, settings_.WeltJahrBis, false);
}

void EventSearchDialog::Search() {
  SettingsRecord& s = settings_;
  s.WeltStichwort1 = Text(273);
  s.WeltStichwort2 = Text(274);
  s.WeltVerknuepfung = Checked(276);
  s.WeltJahrVon = static_cast<int16_t>(Number(277));
  s.WeltJahrBis = static_cast<int16_t>(Number(278));
  // Filled by position, so the order must follow the members of EventCriteria.
  EventCriteria c{s.WeltStichwort1, s.WeltStichwort2, s.WeltVerknuepfung, s.WeltJahrVon, s.WeltJahrBis};
  if (c.Empty()) return;
  // RunEventSearch needs normalised years. They also go back into the settings and the fields, so
  // the user sees the range that is really walked.
  NormaliseEventYears(c);
  s.WeltJahrVon = static_cast<int16_t>(c.fromYear);
  s.WeltJahrBis = static_cast<int16_t>(c.toYear);
  SetNumber(277, c.fromYear, false);
  SetNumber(278, c.toYear, false);
  const AlmanacFiles* files = Almanac();
  if (!files) return;
  DialogSearchObserver observer(this, settings_);
  observer.SetDisableOwnerAtHit(true);
  RunEventSearch(*files, c, observer, &cache_);
  FocusField(273);
}

// --- "Kurz- und Nebenformen von Namen suchen"

NameFormSearchDialog::NameFormSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchKurz", PositionSlot::SuchNamen, sources, settings, parent) {
  SetText(284, settings_.NamenName);
  SetChecked(settings_.NamenGeschlecht ? 286 : 285, true);
}

void NameFormSearchDialog::Search() {
  settings_.NamenName = FirstUpper(Text(284));
  SetText(284, settings_.NamenName);
  settings_.NamenGeschlecht = Checked(286);
  // Taken straight from the sources, because Almanac() would show its message even when the name
  // is empty. That call follows below, once there is a name to look for.
  const AlmanacFiles* files = sources_.almanac;
  if (files) {
    // Both settings are passed by reference and may change: the sex is overwritten where the name
    // settles it, so the radio button is set again afterwards.
    PrepareName(*files, settings_.NamenName, settings_.NamenGeschlecht);
    SetChecked(settings_.NamenGeschlecht ? 286 : 285, true);
  }
  if (settings_.NamenName.empty()) return;
  // Also guards the use of `files` below: Almanac() returns the same pointer, so a result that is
  // not null means `files` is not null either.
  if (!Almanac()) return;
  DialogSearchObserver observer(this, settings_);
  if (CollectNameForms(*files, settings_.NamenName, settings_.NamenGeschlecht, observer)) {
    // With no form or just one there is nothing to choose from, so the message appears; the list
    // opens from two forms on.
    if (TheFormList().Count() < 2) {
      ShowMessage(this, "Keine Kurz- und Nebenformen bekannt.", MessageIcon::Information);
    } else {
      FormListDialog(settings_.NamenName, TheFormList().Forms(), settings_, this).Run();
    }
  }
  // Reached after a cancelled expansion too, so no forms are left in the shared list. It must stay
  // behind the list dialog, which is built from those forms.
  ClearFormList();
  FocusField(284);
}

// --- "Namenspatron suchen"

PatronSearchDialog::PatronSearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchName", PositionSlot::SuchPatrone, sources, settings, parent) {
  SetText(279, settings_.PatroneName);
  SetChecked(settings_.PatroneGeschlecht ? 281 : 280, true);
  SetText(287, settings_.PatroneVon);
  SetChecked(283, settings_.PatroneKurzForm);
  // Called by hand because the signals are connected only below, so filling the fields above has
  // triggered neither update.
  UpdatePatronLabel();
  UpdatePatronField();
  // textChanged is also emitted when the program sets the text, so the SetText in Search keeps
  // field 287 in step as well.
  if (auto* name = ControlAs<TextField>(279))
    connect(name, &QLineEdit::textChanged, this, [this] { UpdatePatronField(); });
  // One connection is enough for the pair: the button emits toggled both when it is checked and
  // when choosing the other one clears it.
  if (auto* male = ControlAs<QRadioButton>(281))
    connect(male, &QRadioButton::toggled, this, [this] { UpdatePatronLabel(); });
}

void PatronSearchDialog::UpdatePatronLabel() {
  if (auto* label = ControlAs<QLabel>(282)) label->setText(Checked(281) ? "Patron von," : "Patronin von,");
}

// What someone is patron of narrows a search by name only; without a name it is the search.
void PatronSearchDialog::UpdatePatronField() {
  if (QWidget* field = Control(287)) field->setEnabled(!Text(279).empty());
}

void PatronSearchDialog::Search() {
  SettingsRecord& s = settings_;
  s.PatroneName = FirstUpper(Text(279));
  SetText(279, s.PatroneName);
  s.PatroneVon = Text(287);
  s.PatroneGeschlecht = Checked(281);
  // Fetched before the name is prepared, since PrepareName looks the name up in the almanac.
  const AlmanacFiles* files = Almanac();
  if (!files) return;
  PrepareName(*files, s.PatroneName, s.PatroneGeschlecht);
  SetChecked(s.PatroneGeschlecht ? 281 : 280, true);
  UpdatePatronLabel();
  s.PatroneKurzForm = Checked(283);
  DialogSearchObserver observer(this, settings_);
  // The braces fill PatronCriteria by position: name, sex, what he or she is patron of, and
  // whether to include the forms.
  RunPatronSearch(*files, {s.PatroneName, s.PatroneGeschlecht, s.PatroneVon, s.PatroneKurzForm}, observer);
  FocusField(279);
}

// --- "Feiertage suchen"

HolidaySearchDialog::HolidaySearchDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchFTag", PositionSlot::SuchFeiertage, sources, settings, parent) {
  SetText(288, settings_.FeiertageLand);
  SetText(289, settings_.FeiertageFest);
}

void HolidaySearchDialog::Search() {
  settings_.FeiertageLand = Text(288);
  settings_.FeiertageFest = Text(289);
  if (settings_.FeiertageLand.empty() && settings_.FeiertageFest.empty()) return;
  const AlmanacFiles* files = Almanac();
  if (!files) return;
  DialogSearchObserver observer(this, settings_);
  RunHolidaySearch(*files, settings_.FeiertageLand, settings_.FeiertageFest, observer);
  FocusField(288);
}

// --- "Variable Feiertage berechnen"

MovableFeastDialog::MovableFeastDialog(const SearchSources& sources, SettingsRecord& settings, QWidget* parent)
    : SearchDialog("Dlg_SuchOstern", PositionSlot::SuchVarFeiertage, sources, settings, parent) {
  // The countries 0, 1 and 2 are buttons 202, 203 and 204. A larger stored value is held at 2, so
  // 5 selects 204 and not a control outside the group.
  SetChecked(202 + std::min<int>(settings_.VarFeiertageLand, 2), true);
  SetChecked(settings_.VarFeiertageKonf == 1 ? 208 : 207, true);
  SetChecked(290, settings_.VarFeiertageAlle);
  int year = settings_.VarFeiertageJahr;
  // A stored year outside the range, such as 0, is replaced by the current year, so the field
  // starts with one that Search accepts.
  if (year < kEarliestFeastYear || year > kLatestFeastYear) year = YearOf(TodayKey());
  SetNumber(291, year, false);
}

void MovableFeastDialog::Search() {
  // No almanac is asked for: the feasts are worked out from the year, confession and country.
  // Nothing is stored until the year has passed the check.
  const int year = Number(291);
  if (year < kEarliestFeastYear || year > kLatestFeastYear) {
    ShowMessage(this, "Bitte ein Jahr von 1583 bis 2299 eingeben.", MessageIcon::Exclamation);
    FocusField(291);
    return;
  }
  settings_.VarFeiertageLand = static_cast<uint8_t>(Checked(204) ? 2 : Checked(203) ? 1 : 0);
  settings_.VarFeiertageKonf = static_cast<uint8_t>(Checked(208) ? 1 : 0);
  settings_.VarFeiertageAlle = Checked(290);
  settings_.VarFeiertageJahr = static_cast<int16_t>(year);
  // The confession comes before the country here, the reverse of the order in which they are
  // stored above.
  FeastListDialog(year, settings_.VarFeiertageKonf, settings_.VarFeiertageLand, settings_, this).Run();
}

// --- the form list

FormListDialog::FormListDialog(const std::string& name, const std::vector<std::string>& forms, SettingsRecord& settings,
                               QWidget* parent)
    : TemplateDialog((EnsureSearchResources(), "Dlg_DispKurz"), parent), settings_(settings) {
  MoveToSavedPosition(this, settings_, PositionSlot::NamenGefunden);
  setWindowTitle(ToQt(name));
  if (auto* list = ControlAs<QListWidget>(426)) {
    // The forms are copied into the list widget, so the dialog does not depend on the caller's
    // vector once it is built.
    for (const std::string& f : forms) list->addItem(ToQt(f));
    list->setCurrentRow(0);
  }
}

void FormListDialog::OnCommand(int number) {
  if (number == kBackButton) EndDialog(2);
}

void FormListDialog::done(int result) {
  SavePosition(this, settings_, PositionSlot::NamenGefunden);
  TemplateDialog::done(result);
}

// --- the feast list

void PaintFeastItem(Canvas& canvas, const CanvasRect& rect, const FeastListItem& item, bool selected, int columnWidth) {
  // Selection swaps the two colours: normally 0 is drawn on 15, when selected 15 on 0.
  canvas.FillRect(rect, selected ? ColorOf(0) : ColorOf(15));
  canvas.SetFont(kListFont);
  // The text is drawn without a background of its own, so the fill above shows through.
  canvas.SetBackOpaque(false);
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  // The red mark wins over the selection, so a marked feast keeps its text colour in both states.
  canvas.SetTextColor(item.red ? ColorOf(9) : selected ? ColorOf(15) : ColorOf(0));
  canvas.TextOut(rect.left + 6, rect.top, item.label);
  canvas.TextOut(rect.left + columnWidth + 6, rect.top, item.name);
}

FeastListDialog::FeastListDialog(int year, int confession, int country, SettingsRecord& settings, QWidget* parent)
    : TemplateDialog((EnsureSearchResources(), "Dlg_DispOstern"), parent),
      settings_(settings),
      items_(FeastListOfYear(year, confession, country)) {
  MoveToSavedPosition(this, settings_, PositionSlot::DispVarFeiertage);
  setWindowTitle(QStringLiteral("Feiertage %1").arg(year));
  // Text can only be measured on a canvas, and nothing is being painted yet, so a one-pixel image
  // serves as the surface.
  QImage scratch(1, 1, QImage::Format_RGB32);
  {
    QtCanvas measure(&scratch);
    // Must be the font PaintFeastItem sets, or the measured column would not fit the painted
    // labels.
    measure.SetFont(kListFont);
    // The column is as wide as the widest label with an X in front. Label and name are both
    // indented by 6, so the X remains as the gap: if the X takes 7 and the widest label 60, the
    // column is 67 and the names start at 73.
    for (const FeastListItem& item : items_)
      columnWidth_ = std::max(columnWidth_, measure.TextExtent("X" + item.label).width);
  }
  QListWidget* list = List();
  if (!list) return;
  // A view does not take ownership of its delegate; the list is passed as parent so that it
  // deletes the delegate. The delegate reads the items and the column width from this dialog
  // whenever it paints.
  list->setItemDelegate(new FeastItemDelegate(*this, QFontMetrics(font()).height(), list));
  for (size_t i = 0; i < items_.size(); ++i) {
    // Passing the list to the constructor adds the entry to it. The delegate does not paint this
    // text, but the list's own keyboard search uses it.
    auto* entry = new QListWidgetItem(ToQt(items_[i].label + " " + items_[i].name), list);
    // Ties the entry to its place in items_, so items_ must not be reordered or shortened once the
    // list is filled.
    entry->setData(Qt::UserRole, static_cast<int>(i));
  }
}

QListWidget* FeastListDialog::List() const { return ControlAs<QListWidget>(295); }

void FeastListDialog::OnCommand(int number) {
  if (number == kBackButton) EndDialog(2);
  // Copies the whole list whatever is selected, and leaves the dialog open.
  if (number == kCopyButton) CopyToClipboard(FeastListCopyText(items_));
}

void FeastListDialog::done(int result) {
  SavePosition(this, settings_, PositionSlot::DispVarFeiertage);
  TemplateDialog::done(result);
}

// --- the commands

bool RunSearchCommand(int command, const SearchSources& sources, SettingsRecord& settings, QWidget* parent) {
  // Owns the dialog until the function returns, so a text cache lasts for one opening of the
  // dialog, while the settings, held by reference, keep what was typed.
  std::unique_ptr<SearchDialog> dialog;
  switch (command) {
    case 420:
      dialog = std::make_unique<DiarySearchDialog>(sources, settings, parent);
      break;
    case 421:
      dialog = std::make_unique<PersonSearchDialog>(sources, settings, parent);
      break;
    case 422:
      dialog = std::make_unique<EventSearchDialog>(sources, settings, parent);
      break;
    case 423:
      dialog = std::make_unique<PatronSearchDialog>(sources, settings, parent);
      break;
    case 424:
      dialog = std::make_unique<NameFormSearchDialog>(sources, settings, parent);
      break;
    case 425:
      dialog = std::make_unique<HolidaySearchDialog>(sources, settings, parent);
      break;
    case 427:
      dialog = std::make_unique<MovableFeastDialog>(sources, settings, parent);
      break;
    default:
      // False means only that the number is none of these commands. A dialog that ran gives true
      // whatever its searches found.
      return false;
  }
  dialog->Run();
  return true;
}

}  // namespace kalvora
