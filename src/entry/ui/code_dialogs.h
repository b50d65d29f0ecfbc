#pragma once

#include <functional>
#include <string>

#include "entry/entry_buffers.h"
#include "entry/list_keys.h"
#include "entry/ui/entry_context.h"
#include "platform/canvas.h"
#include "platform/template_dialog.h"

namespace kalvora {

class RecordListView;

// "Dlg_SelCEingabe": one selection code; "Sichern" and "Löschen" commit before the dialog
// closes and keep it open with the input when the file fails.
class SelCEntryDialog : public TemplateDialog {
  Q_OBJECT
 public:
  using Commit = std::function<RecordOutcome(const CodeBuffer& buffer, int result)>;
  SelCEntryDialog(EntryContext& context, const CodeBuffer& buffer, EntryMode mode, QWidget* parent);
  void SetCommit(Commit commit) { commit_ = std::move(commit); }
  const CodeBuffer& Buffer() const { return buffer_; }

 protected:
  void OnCommand(int number) override;
  void OnHelp() override;

 private:
  void TakeFields();
  void Finish(int result);

  EntryContext& context_;
  CodeBuffer buffer_;
  EntryMode mode_;
  Commit commit_;
};

// "Dlg_SelCListe": the selection codes with their texts. It opens with the caller's code
// chosen; OK hands the chosen code back into it, Cancel leaves it alone.
class SelCListDialog : public TemplateDialog {
  Q_OBJECT
 public:
  SelCListDialog(EntryContext& context, std::string& code, QWidget* parent);

  const KeyedList& Lines() const { return lines_; }
  RecordListView* View() const { return view_; }
  void PaintLine(Canvas& canvas, const CanvasRect& rect, const std::string& key, bool selected);

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  void Fill(const std::string& choose);
  void Edit(EntryMode mode);
  void Selected();
  RecordOutcome Commit(const CodeBuffer& buffer, int result);

  EntryContext& context_;
  std::string& code_;
  std::string current_;
  KeyedList lines_{KeyedList::Order::Folded};
  RecordListView* view_ = nullptr;
};

}  // namespace kalvora
