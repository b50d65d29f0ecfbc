/*
 * Shows the stored selection codes and runs the form that creates, changes or deletes one of them.
 * SelCListDialog does the storing: Edit fills a CodeBuffer, gives the form a callback, and the
 * form's Finish runs it into Commit while the form is still open. What Run returns then decides
 * how the rows are patched; they are read again in full only after a failure. lines_ holds just
 * the keys, and PaintLine reads each text from the records. The chosen code goes back through a
 * reference, so the caller's string must outlive the dialog.
 */
#include "entry/ui/code_dialogs.h"

#include <QListWidget>

#include "almanac/user_records.h"
#include "calendar/code_pages.h"
#include "dayview/ui/window_places.h"
#include "entry/entry_validation.h"
#include "entry/ui/entry_widgets.h"
#include "entry/ui/record_list_view.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

using namespace entry_field;
constexpr int kNewButton = 553, kChangeButton = 558, kSaveButton = 554, kDeleteButton = 556;

}  // namespace

// The code is the record's key, so it can be typed only for a new record; in a change its field is
// disabled and the focus starts in the text.
SelCEntryDialog::SelCEntryDialog(EntryContext& context, const CodeBuffer& buffer, EntryMode mode, QWidget* parent)
    : TemplateDialog(EntryTemplate("Dlg_SelCEingabe"), parent), context_(context), buffer_(buffer), mode_(mode) {
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, PositionSlot::SelCodesErfassen);
  const bool isNew = mode_ == EntryMode::New;
  setWindowTitle(ToQt(Utf8ToAnsi(isNew ? "Neuen Selektionscode erfassen" : "Selektionscode ändern / löschen")));
  if (QWidget* del = Control(kDeleteButton)) del->setVisible(!isNew);
  if (auto* code = ControlAs<TextField>(kCode)) {
    code->SetText(buffer_.Code);
    code->setEnabled(isNew);
  }
  if (auto* text = ControlAs<TextField>(kCodeText)) text->SetText(buffer_.Text);
  FocusField(this, isNew ? kCode : kCodeText);
}

// Must run before CheckCode and Finish, since both work on buffer_ and not on the controls. A
// control that is not there leaves its part of the buffer as it was.
void SelCEntryDialog::TakeFields() {
  if (auto* code = ControlAs<TextField>(kCode)) buffer_.Code = code->Text();
  if (auto* text = ControlAs<TextField>(kCodeText)) buffer_.Text = text->Text();
}

// The position is saved first and so is kept even when the commit fails. After a failure the user
// can press a button again, so commit_ may run several times within one Run. Without a commit the
// form just ends with the result.
void SelCEntryDialog::Finish(int result) {
  if (context_.settings) SavePosition(this, *context_.settings, PositionSlot::SelCodesErfassen);
  if (commit_) {
    const RecordOutcome outcome = commit_(buffer_, result);
    if (!outcome.ok) {
      ShowMessage(this, StoreFailureMessage("Der Selektionscode", result == kResultDelete, outcome),
                  MessageIcon::Exclamation);
      return;
    }
  }
  EndDialog(result);
}

void SelCEntryDialog::OnCommand(int number) {
  if (number == kSaveButton) {
    TakeFields();
    if (const auto fault = CheckCode(buffer_)) {
      ShowMessage(this, fault->message, MessageIcon::Exclamation);
      FocusField(this, fault->field);
      return;
    }
    Finish(kResultSaved);
  } else if (number == kDeleteButton && mode_ == EntryMode::Change) {
    // A delete skips CheckCode, so nothing typed into the text can stop it; Commit uses only the
    // code.
    TakeFields();
    Finish(kResultDelete);
  }
}

void SelCEntryDialog::OnHelp() { ShowHelp(mode_ == EntryMode::New ? 31621 : 31622); }

SelCListDialog::SelCListDialog(EntryContext& context, std::string& code, QWidget* parent)
    : TemplateDialog(EntryTemplate("Dlg_SelCListe"), parent), context_(context), code_(code), current_(code) {
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, PositionSlot::SelCodesListe);
  if (auto* list = ControlAs<QListWidget>(340)) {
    view_ =
        new RecordListView(list, lines_, [this](Canvas& c, const CanvasRect& r, const std::string& key, bool selected) {
          PaintLine(c, r, key, selected);
        });
    view_->selectionChanged = [this] { Selected(); };
  }
  Fill(code);
}

// Shows whatever AllCodes delivered even when the walk broke off, and reports the failure last,
// over a list that is already filled.
void SelCListDialog::Fill(const std::string& choose) {
  std::vector<SelectionCodeRecord> codes;
  const RecordOutcome walked = context_.records.AllCodes(codes);
  lines_.Clear();
  for (const auto& r : codes) lines_.Add(CodeListKey(r.Code));
  // Edit may pass current_ itself as choose, so the lookup has to come before Selected overwrites
  // current_. A code that is not found falls back to row 0.
  const int match = lines_.Find(CodeListKey(choose));
  lines_.Select(match >= 0 ? match : 0);
  if (view_) view_->Sync();
  Selected();
  if (!walked.ok)
    ShowMessage(this, ReadFailureMessage("Die Selektionscodes konnten nicht vollständig gelesen werden", walked),
                MessageIcon::Exclamation);
}

// The record is read at each painting, so a changed text appears without any change to lines_. A
// record that cannot be read still shows its key.
void SelCListDialog::PaintLine(Canvas& canvas, const CanvasRect& rect, const std::string& key, bool selected) {
  BeginListLine(canvas, rect, selected);
  canvas.TextOut(rect.left + 6, rect.top, key);
  SelectionCodeRecord r;
  if (context_.records.ReadCode(key, r).ok)
    canvas.TextOut(rect.left + canvas.TextExtent("XXXXX").width, rect.top, r.Text);
}

void SelCListDialog::Selected() {
  if (const std::string* key = lines_.SelectedKey()) current_ = *key;
  if (QWidget* change = Control(kChangeButton)) change->setEnabled(lines_.HasSelection());
}

// A record already missing counts as deleted; otherwise Finish would hold the form open over a
// delete that can no longer succeed.
RecordOutcome SelCListDialog::Commit(const CodeBuffer& buffer, int result) {
  if (result == kResultSaved) return context_.records.StoreCode(CodeFromBuffer(buffer));
  RecordOutcome outcome = context_.records.DeleteCode(buffer.Code);
  if (outcome.missing) outcome = RecordOutcome{true, false, false, 0};  // gone, as asked
  return outcome;
}

void SelCListDialog::Edit(EntryMode mode) {
  CodeBuffer buffer;
  if (mode == EntryMode::Change) {
    const std::string* key = lines_.SelectedKey();
    if (!key) return;
    SelectionCodeRecord r;
    const RecordOutcome read = context_.records.ReadCode(*key, r);
    if (!read.ok) {
      ShowMessage(this, ReadFailureMessage("Der Selektionscode konnte nicht gelesen werden", read),
                  MessageIcon::Exclamation);
      // A missing record means the rows are out of date; after other read failures they stay as
      // they are.
      if (read.missing) Fill(current_);
      return;
    }
    buffer = BufferFromCode(r);
  }
  SelCEntryDialog dialog(context_, buffer, mode, this);
  bool failed = false;
  dialog.SetCommit([&](const CodeBuffer& b, int result) {
    const RecordOutcome o = Commit(b, result);
    // Stays true once any attempt has failed, even if a later one succeeds or the user cancels,
    // because the result of Run alone does not tell that.
    failed = failed || !o.ok;
    return o;
  });
  const int result = dialog.Run();
  const std::string stored = CodeFromBuffer(dialog.Buffer()).Code;
  if (failed) {
    Fill(stored);
    return;
  }
  // A code equal to one in the list under folding replaced that one's record.
  const std::string folded = SelectionCodeKey(stored);
  if (result == kResultSaved) {
    // Runs from the last row down so that RemoveAt does not shift rows still to be visited. In a
    // change this also takes out the record's own row, which is then added again.
    for (int row = lines_.size() - 1; row >= 0; --row) {
      if (SelectionCodeKey(lines_.At(row)) == folded) lines_.RemoveAt(row);
    }
    lines_.Select(lines_.Add(CodeListKey(stored)));
  } else if (result == kResultDelete) {
    // RemoveSelected works on the selection, so the deleted code's row has to be selected first.
    lines_.Select(lines_.Find(CodeListKey(stored)));
    lines_.RemoveSelected();
  }
  if (view_) view_->Sync();
}

void SelCListDialog::OnCommand(int number) {
  if (number == kNewButton) Edit(EntryMode::New);
  if (number == kChangeButton) Edit(EntryMode::Change);
}

// Hands back current_ and not the selected key, so with no row selected the last code noted is
// returned.
void SelCListDialog::OnOk() {
  if (context_.settings) SavePosition(this, *context_.settings, PositionSlot::SelCodesListe);
  code_ = current_;
  EndDialog(1);
}

}  // namespace kalvora
