/*
 * Lets the user list, choose, add, change and delete the persons for the print-outs. The list
 * dialog loads its keys in Fill and reads a record again whenever it paints a line or shows the
 * details. Edit prepares a buffer, runs the entry dialog on it and gives that dialog a callback
 * into Commit, so the file is written while the entry dialog is still open. Afterwards Edit either
 * patches the key list or, after a failure, reads it anew. After a change to lines_, the view
 * needs a Sync.
 */
#include "entry/ui/person_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "entry/entry_validation.h"
#include "entry/ui/entry_widgets.h"
#include "entry/ui/record_list_view.h"
#include "platform/date_field.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

using namespace entry_field;
constexpr int kNewButton = 553, kChangeButton = 558, kSaveButton = 554, kDeleteButton = 556;
constexpr int kFirstNamesStatic = 371, kSurnameStatic = 372, kFigure = 373, kBornStatic = 374, kPlaceStatic = 375;

}  // namespace

AusNEntryDialog::AusNEntryDialog(EntryContext& context, const PersonBuffer& buffer, EntryMode mode, QWidget* parent)
    : TemplateDialog(EntryTemplate("Dlg_AusNEingabe"), parent), context_(context), buffer_(buffer), mode_(mode) {
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, PositionSlot::PersonenErfassen);
  const bool isNew = mode_ == EntryMode::New;
  setWindowTitle(ToQt(Utf8ToAnsi(isNew ? "Personendaten erfassen" : "Personendaten ändern / löschen")));
  if (QWidget* del = Control(kDeleteButton)) del->setVisible(!isNew);
  auto* number = ControlAs<NumberField>(kPersonNumber);
  // The number is the record's identity: Commit stores and deletes by it, so it is fixed before
  // the dialog opens.
  ShowFixedNumber(number, buffer_.Number);
  if (number && !isNew) number->setEnabled(false);
  if (auto* f = ControlAs<TextField>(kFirstNames)) f->SetText(buffer_.FirstNames);
  if (auto* f = ControlAs<TextField>(kSurname)) f->SetText(buffer_.Surname);
  if (auto* r = ControlAs<QRadioButton>(buffer_.Male ? kMale : kFemale)) r->setChecked(true);
  if (auto* d = ControlAs<DateField>(kBirthDate)) d->SetFieldDay(buffer_.BirthDate);
  if (auto* f = ControlAs<TextField>(kBirthPlace)) f->SetText(buffer_.BirthPlace);
  FocusField(this, kFirstNames);
}

// Leaves buffer_.Number alone, so Edit can still find the old line by it afterwards.
void AusNEntryDialog::TakeFields() {
  if (auto* f = ControlAs<TextField>(kFirstNames)) buffer_.FirstNames = f->Text();
  if (auto* f = ControlAs<TextField>(kSurname)) buffer_.Surname = f->Text();
  // One button is enough: kMale unchecked means the other choice.
  if (auto* r = ControlAs<QRadioButton>(kMale)) buffer_.Male = r->isChecked();
  if (auto* d = ControlAs<DateField>(kBirthDate)) buffer_.BirthDate = d->FieldDay();
  if (auto* f = ControlAs<TextField>(kBirthPlace)) buffer_.BirthPlace = f->Text();
}

// Returning without EndDialog keeps the dialog and its fields as they are after a failed commit.
// Without a callback the dialog simply closes with the result, which Run hands to Edit.
void AusNEntryDialog::Finish(int result) {
  if (context_.settings) SavePosition(this, *context_.settings, PositionSlot::PersonenErfassen);
  if (commit_) {
    const RecordOutcome outcome = commit_(buffer_, result);
    if (!outcome.ok) {
      ShowMessage(this, StoreFailureMessage("Die Person", result == kResultDelete, outcome), MessageIcon::Exclamation);
      return;
    }
  }
  EndDialog(result);
}

void AusNEntryDialog::OnCommand(int number) {
  if (number == kSaveButton) {
    auto* date = ControlAs<DateField>(kBirthDate);
    // True only for a field that holds something which is not a valid date; an empty field and a
    // valid date both give false.
    const bool dateTyped = date && !date->IsEmpty() && !date->IsValid();
    TakeFields();
    if (const auto fault = CheckPerson(buffer_, dateTyped)) {
      ShowMessage(this, fault->message, MessageIcon::Exclamation);
      FocusField(this, fault->field);
      return;
    }
    Finish(kResultSaved);
  } else if (number == kDeleteButton && mode_ == EntryMode::Change) {
    // No CheckPerson here: the delete uses nothing but the number, so incomplete fields must not
    // stand in its way.
    TakeFields();
    Finish(kResultDelete);
  }
}

void AusNEntryDialog::OnHelp() { ShowHelp(mode_ == EntryMode::New ? 31631 : 31632); }

// number_ refers to the caller's variable, which must outlive the dialog and is written in OnOk
// alone; until then the choice lives in current_. The view becomes a child of the list widget, so
// Qt deletes it.
AusNListDialog::AusNListDialog(EntryContext& context, int32_t& number, QWidget* parent)
    : TemplateDialog(EntryTemplate("Dlg_AusNListe"), parent), context_(context), number_(number), current_(number) {
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, PositionSlot::PersonenListe);
  if (auto* list = ControlAs<QListWidget>(370)) {
    view_ =
        new RecordListView(list, lines_, [this](Canvas& c, const CanvasRect& r, const std::string& key, bool selected) {
          PaintLine(c, r, key, selected);
        });
    view_->selectionChanged = [this] { Selected(); };
  }
  // Comes after the view is made, because Fill syncs it.
  Fill(current_);
}

void AusNListDialog::Fill(int32_t choose) {
  std::vector<std::string> keys;
  // A walk that breaks off still leaves the keys read so far. They are listed first and the
  // message follows at the end, so the user sees what could be read.
  const RecordOutcome walked = context_.records.PersonKeys(keys);
  lines_.Clear();
  for (const std::string& key : keys) lines_.Add(key);
  // A number without a line falls back to the first one. That happens with 0, for example, since
  // StorePerson refuses numbers below 1.
  const int match = lines_.FindNumber(choose);
  lines_.Select(match >= 0 ? match : 0);
  if (view_) view_->Sync();
  // Sync has already led here through selectionChanged when there is a view; this call serves a
  // dialog without the list control.
  Selected();
  if (!walked.ok)
    ShowMessage(this, ReadFailureMessage("Die Personendaten konnten nicht vollständig gelesen werden", walked),
                MessageIcon::Exclamation);
}

void AusNListDialog::PaintLine(Canvas& canvas, const CanvasRect& rect, const std::string& key, bool selected) {
  BeginListLine(canvas, rect, selected);
  PrintPerson p;
  // A record that cannot be read leaves its line filled but without text, so painting never opens
  // a message.
  if (context_.records.ReadPerson(ListKeyNumber(key), p).ok)
    canvas.TextOut(rect.left + 6, rect.top, p.Surname + " " + p.FirstNames);
}

void AusNListDialog::Selected() {
  if (QWidget* change = Control(kChangeButton)) change->setEnabled(lines_.HasSelection());
  const std::string* key = lines_.SelectedKey();
  if (!key) {
    for (int s : {kFirstNamesStatic, kSurnameStatic, kBornStatic, kPlaceStatic}) SetControlText(s, {});
    if (auto* figure = ControlAs<QLabel>(kFigure)) figure->clear();
    return;
  }
  // Set before the read, so current_ follows the selected line even when its details cannot be
  // shown.
  current_ = ListKeyNumber(*key);
  PrintPerson p;
  if (!context_.records.ReadPerson(current_, p).ok) return;
  SetControlText(kFirstNamesStatic, p.FirstNames);
  SetControlText(kSurnameStatic, p.Surname);
  // An empty date clears the text instead of leaving "Geboren am" without a day; the place below
  // works the same way.
  SetControlText(kBornStatic, p.BirthDate.empty() ? std::string() : "Geboren am " + LongDateText(p.BirthDate, false));
  SetControlText(kPlaceStatic, p.BirthPlace.empty() ? std::string() : "in " + p.BirthPlace);
  if (auto* figure = ControlAs<QLabel>(kFigure)) figure->setPixmap(QPixmap::fromImage(Picture(p.Male ? "395" : "396")));
}

RecordOutcome AusNListDialog::Commit(const PersonBuffer& buffer, int result, EntryMode mode) {
  // For a new person StorePerson must refuse a number that is taken; for a change, overwriting the
  // record is the purpose.
  if (result == kResultSaved) return context_.records.StorePerson(PersonFromBuffer(buffer), mode == EntryMode::New);
  RecordOutcome outcome = context_.records.DeletePerson(buffer.Number);
  // Turned into success so that the entry dialog closes and Edit takes the stale line out of the
  // list.
  if (outcome.missing) outcome = RecordOutcome{true, false, false, 0};  // gone, as asked
  return outcome;
}

void AusNListDialog::Edit(EntryMode mode) {
  PersonBuffer buffer;
  if (mode == EntryMode::New) {
    int32_t number = 0;
    const RecordOutcome next = context_.records.NextPersonNumber(number);
    if (!next.ok) {
      // A full number range gets its own message, because trying again would not help there.
      ShowMessage(this, NoNumberLeft(next) ? NoFreeNumberMessage() : StoreFailureMessage("Die Person", false, next),
                  MessageIcon::Exclamation);
      return;
    }
    buffer = NewPersonBuffer(number);
  } else {
    const std::string* key = lines_.SelectedKey();
    if (!key) return;
    PrintPerson p;
    const RecordOutcome read = context_.records.ReadPerson(ListKeyNumber(*key), p);
    if (!read.ok) {
      ShowMessage(this, ReadFailureMessage("Die Person konnte nicht gelesen werden", read), MessageIcon::Exclamation);
      // The line has no record any more, so the list is read anew; after other failures it stays
      // as it is.
      if (read.missing) Fill(current_);
      return;
    }
    buffer = BufferFromPerson(p);
  }
  AusNEntryDialog dialog(context_, buffer, mode, this);
  bool failed = false;
  dialog.SetCommit([&](const PersonBuffer& b, int result) {
    const RecordOutcome o = Commit(b, result, mode);
    // Stays set once an attempt has failed, so even a later success or a cancel leads to a full
    // reread instead of a patched list.
    failed = failed || !o.ok;
    return o;
  });
  const int result = dialog.Run();
  const int32_t number = buffer.Number;
  if (failed) {
    Fill(number);
    return;
  }
  if (result == kResultSaved) {
    // The key is built from the names, so a changed surname can move the line: the old one goes,
    // and the new one is selected at the position Add returns.
    lines_.RemoveAt(lines_.FindNumber(number));
    lines_.Select(lines_.Add(PersonListKey(PersonFromBuffer(dialog.Buffer()))));
  } else if (result == kResultDelete) {
    // Selected by number first, so that RemoveSelected takes out the deleted person's line and no
    // other.
    lines_.Select(lines_.FindNumber(number));
    lines_.RemoveSelected();
  }
  if (view_) view_->Sync();
}

void AusNListDialog::OnCommand(int number) {
  if (number == kNewButton) Edit(EntryMode::New);
  if (number == kChangeButton) Edit(EntryMode::Change);
}

void AusNListDialog::OnOk() {
  if (context_.settings) SavePosition(this, *context_.settings, PositionSlot::PersonenListe);
  // The only place where the caller's variable changes; ChoosePrintPerson takes the result 1 as
  // the sign that it did.
  number_ = current_;
  EndDialog(1);
}

}  // namespace kalvora
