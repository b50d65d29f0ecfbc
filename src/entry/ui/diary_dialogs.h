#pragma once

#include <functional>
#include <memory>

#include "entry/entry_buffers.h"
#include "entry/list_keys.h"
#include "entry/ui/entry_context.h"
#include "platform/canvas.h"
#include "platform/template_dialog.h"

namespace kalvora {

class RecordListView;

// "Dlg_IndiEingabe": one diary entry. "Sichern" and "Löschen" hand the buffer to `commit`
// before the dialog closes; when the file fails the user is told why and the dialog stays
// open with everything typed, so nothing is lost and nothing is reported as done.
class IndiEntryDialog : public TemplateDialog {
  Q_OBJECT
 public:
  using Commit = std::function<RecordOutcome(const EntryBuffer& buffer, int result)>;
  IndiEntryDialog(EntryContext& context, const EntryBuffer& buffer, EntryMode mode, QWidget* parent);
  void SetCommit(Commit commit) { commit_ = std::move(commit); }

  const EntryBuffer& Buffer() const { return buffer_; }
  EntryMode Mode() const { return mode_; }
  int NotedField() const { return noted_; }

 protected:
  void OnCommand(int number) override;
  void OnHelp() override;

 private:
  void TakeFields();
  void Finish(int result);
  void NoteFocus(QWidget* now);
  void PickCode();

  EntryContext& context_;
  EntryBuffer buffer_;
  EntryMode mode_;
  Commit commit_;
  int noted_ = 0;
};

// "Dlg_IndiListe": the diary entries in date order; "Neuer Satz" and "Ändern" open the entry
// dialog, and each line is read from the file when it is drawn.
class IndiListDialog : public TemplateDialog {
  Q_OBJECT
 public:
  IndiListDialog(EntryContext& context, QWidget* parent);
  ~IndiListDialog() override;

  const KeyedList& Lines() const { return lines_; }
  RecordListView* View() const { return view_; }
  // Paints one line as the list does (tests record it).
  void PaintLine(Canvas& canvas, const CanvasRect& rect, const std::string& key, bool selected);

 protected:
  void OnCommand(int number) override;

 private:
  void Fill();
  void NewEntry();
  void ChangeEntry();
  void ShowSelected();
  RecordOutcome Commit(const EntryBuffer& buffer, int result, EntryMode mode, const DateKey& oldDate);

  EntryContext& context_;
  KeyedList lines_;
  RecordListView* view_ = nullptr;
};

}  // namespace kalvora
