/*
 * Lists the user's diary entries by date, shows the details of the selected one and runs the form
 * that creates, changes or deletes an entry. NewEntry and ChangeEntry open the form with a
 * callback; the form checks a save, and its Finish then runs the callback into Commit, which
 * writes to the records and reports the affected days through diaryChanged. A row is only a key
 * that yields the entry's number, and its date, name and text are read from the records when
 * needed. After Run the rows are patched, or read again if any commit failed.
 */
#include "entry/ui/diary_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "entry/entry_validation.h"
#include "entry/ui/code_dialogs.h"
#include "entry/ui/entry_widgets.h"
#include "entry/ui/record_list_view.h"
#include "platform/date_field.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

using namespace entry_field;
constexpr int kNewButton = 553, kChangeButton = 558, kSaveButton = 554, kDeleteButton = 556, kListButton = 557;
constexpr int kDateStatic = 351, kNameStatic = 352, kTextStatic = 353;

}  // namespace

IndiEntryDialog::IndiEntryDialog(EntryContext& context, const EntryBuffer& buffer, EntryMode mode, QWidget* parent)
    : TemplateDialog(EntryTemplate("Dlg_IndiEingabe"), parent), context_(context), buffer_(buffer), mode_(mode) {
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, PositionSlot::PersDatenErfassen);
  const bool isNew = mode_ == EntryMode::New;
  setWindowTitle(
      ToQt(Utf8ToAnsi(isNew ? "Persönlichen Eintrag neuerfassen" : "Persönlichen Eintrag ändern / löschen")));
  if (QWidget* del = Control(kDeleteButton)) del->setVisible(!isNew);
  // The number is fixed by the caller. TakeFields does not read it back, so the commit gets the
  // same number the form was opened with.
  ShowFixedNumber(ControlAs<NumberField>(kEntryNumber), buffer_.Number);
  if (auto* date = ControlAs<DateField>(kEntryDate)) date->SetFieldDay(buffer_.Date);
  if (auto* name = ControlAs<TextField>(kEntryName)) name->SetText(buffer_.Name);
  if (auto* text = ControlAs<QPlainTextEdit>(kEntryText)) LimitStoredText(text, buffer_.Text, kEntryTextLength);
  // The code fields have consecutive control numbers in the order of the buffer: index 2, the
  // third code, is control kEntryFirstCode + 2.
  for (int i = 0; i < 8; ++i) {
    if (auto* code = ControlAs<TextField>(kEntryFirstCode + i)) code->SetText(buffer_.Codes[static_cast<size_t>(i)]);
  }
  if (QWidget* list = Control(kListButton)) list->setEnabled(false);
  // The signal reports focus changes in the whole application, so NoteFocus has to sort out its
  // own fields. Passing this as the context ends the connection with the dialog.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteFocus(now); });
  if (auto* date = ControlAs<DateField>(kEntryDate)) date->Edit()->setFocus();
}

// Remembers the last entry field because pressing the list button can take the focus away before
// PickCode runs. Going from the third code field to that button leaves noted_ at kEntryFirstCode +
// 2, so the picked code lands there. This relies on the field numbers forming one range from
// kEntryNumber to kEntryLastCode.
void IndiEntryDialog::NoteFocus(QWidget* now) {
  const int field = ControlNumberOf(this, now);
  if (field < kEntryNumber || field > kEntryLastCode) return;  // a button keeps the field noted
  noted_ = field;
  if (QWidget* list = Control(kListButton)) list->setEnabled(field >= kEntryFirstCode && field <= kEntryLastCode);
}

// The text is converted to its stored form here; ShowSelected converts it back for display.
void IndiEntryDialog::TakeFields() {
  if (auto* date = ControlAs<DateField>(kEntryDate)) buffer_.Date = date->FieldDay();
  if (auto* name = ControlAs<TextField>(kEntryName)) buffer_.Name = name->Text();
  if (auto* text = ControlAs<QPlainTextEdit>(kEntryText)) buffer_.Text = TextToStored(FromQt(text->toPlainText()));
  for (int i = 0; i < 8; ++i) {
    if (auto* code = ControlAs<TextField>(kEntryFirstCode + i)) buffer_.Codes[static_cast<size_t>(i)] = code->Text();
  }
}

// A failed commit leaves the form running, so the user can edit and commit again or cancel. That
// is why the callers collect failures in a flag of their own.
void IndiEntryDialog::Finish(int result) {
  if (context_.settings) SavePosition(this, *context_.settings, PositionSlot::PersDatenErfassen);
  if (commit_) {
    const RecordOutcome outcome = commit_(buffer_, result);
    if (!outcome.ok) {
      ShowMessage(this, StoreFailureMessage("Der Eintrag", result == kResultDelete, outcome), MessageIcon::Exclamation);
      return;
    }
  }
  EndDialog(result);
}

void IndiEntryDialog::OnCommand(int number) {
  if (number == kSaveButton) {
    auto* date = ControlAs<DateField>(kEntryDate);
    // True when the date field holds input that is not a valid date; an empty field gives false.
    // Only the control can tell the two apart here, so CheckEntry gets this separately from the
    // buffer.
    const bool dateTyped = date && !date->IsEmpty() && !date->IsValid();
    TakeFields();
    // The lookup goes to the records at the time of saving, so it also finds a code just added
    // through the list that PickCode opens.
    const auto fault =
        CheckEntry(buffer_, dateTyped, [this](const std::string& code) { return context_.records.CodeExists(code); });
    if (fault) {
      ShowMessage(this, fault->message, MessageIcon::Exclamation);
      FocusField(this, fault->field);
      return;
    }
    Finish(kResultSaved);
  } else if (number == kDeleteButton && mode_ == EntryMode::Change) {
    // A delete needs only the number, so the fields are not checked and a faulty date or code
    // cannot block it.
    TakeFields();
    Finish(kResultDelete);
  } else if (number == kListButton) {
    PickCode();
  }
}

// Works on a copy of the field's text. The list writes to it only on OK, so after Cancel the same
// text is set again and the result of Run need not be looked at. The focus returns to the field
// the code was picked for.
void IndiEntryDialog::PickCode() {
  auto* field = ControlAs<TextField>(noted_);
  if (!field || noted_ < kEntryFirstCode || noted_ > kEntryLastCode) return;
  std::string code = field->Text();
  SelCListDialog list(context_, code, this);
  list.Run();
  field->SetText(code);
  field->setFocus();
}

void IndiEntryDialog::OnHelp() { ShowHelp(mode_ == EntryMode::New ? 31611 : 31612); }

IndiListDialog::IndiListDialog(EntryContext& context, QWidget* parent)
    : TemplateDialog(EntryTemplate("Dlg_IndiListe"), parent), context_(context) {
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, PositionSlot::PersDatenListe);
  if (auto* list = ControlAs<QListWidget>(350)) {
    view_ =
        new RecordListView(list, lines_, [this](Canvas& c, const CanvasRect& r, const std::string& key, bool selected) {
          PaintLine(c, r, key, selected);
        });
    view_->selectionChanged = [this] { ShowSelected(); };
  }
  Fill();
}

IndiListDialog::~IndiListDialog() = default;

// Selects the first row; callers that want another one select it afterwards. Keys read before a
// failed walk are still shown, and the message comes last.
void IndiListDialog::Fill() {
  std::vector<std::string> keys;
  const RecordOutcome walked = context_.records.EntryKeys(keys);
  lines_.Clear();
  for (const std::string& key : keys) lines_.Add(key);
  lines_.Select(0);
  if (view_) view_->Sync();
  ShowSelected();
  if (!walked.ok)
    ShowMessage(this, ReadFailureMessage("Die persönlichen Daten konnten nicht vollständig gelesen werden", walked),
                MessageIcon::Exclamation);
}

// An entry that cannot be read leaves its row without a date, but the row stays in the list.
void IndiListDialog::PaintLine(Canvas& canvas, const CanvasRect& rect, const std::string& key, bool selected) {
  BeginListLine(canvas, rect, selected);
  PersonalEntry e;
  if (context_.records.ReadEntry(ListKeyNumber(key), e).ok)
    canvas.TextOut(rect.left + 6, rect.top, ShortDateText(e.Date));
}

// Returns before touching the three texts when no row is selected or the entry cannot be read, so
// they keep what they showed before.
void IndiListDialog::ShowSelected() {
  if (QWidget* change = Control(kChangeButton)) change->setEnabled(lines_.HasSelection());
  const std::string* key = lines_.SelectedKey();
  PersonalEntry e;
  if (!key || !context_.records.ReadEntry(ListKeyNumber(*key), e).ok) return;
  SetControlText(kDateStatic, ShortDateText(e.Date));
  SetControlText(kNameStatic, e.Name);
  SetControlText(kTextStatic, TextFromStored(e.Text));
}

// Reports each affected day once, and only after success. Moving an entry from the 5th to the 7th
// reports both days; keeping the date reports it once. A delete leaves changed empty and reports
// only oldDate, while a new entry comes with an empty oldDate and reports only its own day. Empty
// dates are not reported.
RecordOutcome IndiListDialog::Commit(const EntryBuffer& buffer, int result, EntryMode mode, const DateKey& oldDate) {
  RecordOutcome outcome;
  DateKey changed;
  if (result == kResultSaved) {
    const PersonalEntry entry = EntryFromBuffer(buffer);
    outcome = context_.records.StoreEntry(entry, mode == EntryMode::New);
    changed = entry.Date;
  } else {
    outcome = context_.records.DeleteEntry(buffer.Number);
    if (outcome.missing) outcome = RecordOutcome{true, false, false, 0};  // gone, as asked
  }
  if (!outcome.ok) return outcome;
  if (context_.diaryChanged) {
    if (!oldDate.empty() && oldDate != changed) context_.diaryChanged(oldDate);
    if (!changed.empty()) context_.diaryChanged(changed);
  }
  return outcome;
}

// The number is fetched before the form opens, so without one there is no form, and the row can be
// found by it afterwards. Running out of numbers gets its own message, apart from other failures.
void IndiListDialog::NewEntry() {
  int32_t number = 0;
  const RecordOutcome next = context_.records.NextEntryNumber(number);
  if (!next.ok) {
    ShowMessage(this, NoNumberLeft(next) ? NoFreeNumberMessage() : StoreFailureMessage("Der Eintrag", false, next),
                MessageIcon::Exclamation);
    return;
  }
  IndiEntryDialog dialog(context_, NewEntryBuffer(number), EntryMode::New, this);
  bool failed = false;
  dialog.SetCommit([&](const EntryBuffer& b, int result) {
    const RecordOutcome o = Commit(b, result, EntryMode::New, {});
    failed = failed || !o.ok;
    return o;
  });
  const int result = dialog.Run();
  if (failed) {
    Fill();  // a failed store may have left part of itself; show what the file holds
    // If the failed store left no entry with this number, the first row chosen by Fill stays
    // selected.
    if (const int row = lines_.FindNumber(number); row >= 0) lines_.Select(row);
  } else if (result == kResultSaved) {
    lines_.Select(lines_.Add(EntryListKey(FieldDayToDateKey(dialog.Buffer().Date), number)));
  }
  if (view_) view_->Sync();
}

void IndiListDialog::ChangeEntry() {
  const std::string* key = lines_.SelectedKey();
  if (!key) return;
  // Copied out because key points into lines_, which the code below changes.
  const int32_t number = ListKeyNumber(*key);
  PersonalEntry entry;
  const RecordOutcome read = context_.records.ReadEntry(number, entry);
  if (!read.ok) {
    ShowMessage(this, ReadFailureMessage("Der Eintrag konnte nicht gelesen werden", read), MessageIcon::Exclamation);
    if (read.missing) Fill();
    return;
  }
  IndiEntryDialog dialog(context_, BufferFromEntry(entry), EntryMode::Change, this);
  bool failed = false;
  // Taken before the form runs, so that Commit can also report the day the entry moves away from.
  const DateKey oldDate = entry.Date;
  dialog.SetCommit([&](const EntryBuffer& b, int result) {
    const RecordOutcome o = Commit(b, result, EntryMode::Change, oldDate);
    failed = failed || !o.ok;
    return o;
  });
  const int result = dialog.Run();
  if (failed) {
    Fill();
    if (const int row = lines_.FindNumber(number); row >= 0) lines_.Select(row);
  } else if (result == kResultSaved) {
    // The date is part of the row's key and may have changed, so the row is removed and added
    // again under the new key. The number stays the same and finds the old row.
    lines_.RemoveAt(lines_.FindNumber(number));
    lines_.Select(lines_.Add(EntryListKey(FieldDayToDateKey(dialog.Buffer().Date), number)));
  } else if (result == kResultDelete) {
    lines_.Select(lines_.FindNumber(number));
    lines_.RemoveSelected();
    // Cleared here because ShowSelected leaves these texts alone when no row is selected, as after
    // deleting the last entry.
    for (int s : {kDateStatic, kNameStatic, kTextStatic}) SetControlText(s, {});
  }
  if (view_) view_->Sync();
}

void IndiListDialog::OnCommand(int number) {
  if (number == kNewButton) NewEntry();
  if (number == kChangeButton) ChangeEntry();
}

}  // namespace kalvora
