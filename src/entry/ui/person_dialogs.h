#pragma once

#include <cstdint>
#include <functional>

#include "entry/entry_buffers.h"
#include "entry/list_keys.h"
#include "entry/ui/entry_context.h"
#include "platform/canvas.h"
#include "platform/template_dialog.h"

namespace kalvora {

class RecordListView;

// "Dlg_AusNEingabe": one person for the print-outs; commits before it closes, as the diary
// entry does.
class AusNEntryDialog : public TemplateDialog {
  Q_OBJECT
 public:
  using Commit = std::function<RecordOutcome(const PersonBuffer& buffer, int result)>;
  AusNEntryDialog(EntryContext& context, const PersonBuffer& buffer, EntryMode mode, QWidget* parent);
  void SetCommit(Commit commit) { commit_ = std::move(commit); }
  const PersonBuffer& Buffer() const { return buffer_; }

 protected:
  void OnCommand(int number) override;
  void OnHelp() override;

 private:
  void TakeFields();
  void Finish(int result);

  EntryContext& context_;
  PersonBuffer buffer_;
  EntryMode mode_;
  Commit commit_;
};

// "Dlg_AusNListe": the persons by surname and first names, with the figure and the data of
// the chosen one. OK hands the chosen person's number back into the caller's variable.
class AusNListDialog : public TemplateDialog {
  Q_OBJECT
 public:
  AusNListDialog(EntryContext& context, int32_t& number, QWidget* parent);

  const KeyedList& Lines() const { return lines_; }
  int32_t Current() const { return current_; }
  RecordListView* View() const { return view_; }
  void PaintLine(Canvas& canvas, const CanvasRect& rect, const std::string& key, bool selected);

 protected:
  void OnOk() override;
  void OnCommand(int number) override;

 private:
  void Fill(int32_t choose);
  void Edit(EntryMode mode);
  void Selected();
  RecordOutcome Commit(const PersonBuffer& buffer, int result, EntryMode mode);

  EntryContext& context_;
  int32_t& number_;
  int32_t current_;
  KeyedList lines_;
  RecordListView* view_ = nullptr;
};

}  // namespace kalvora
