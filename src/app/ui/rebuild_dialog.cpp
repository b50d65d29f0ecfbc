#include "app/ui/rebuild_dialog.h"

#include <QApplication>

#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"

namespace kalvora {

RebuildDialog::RebuildDialog(const std::string& displayName, QWidget* parent) : TemplateDialog("DLG_REO", parent) {
  setModal(false);
  if (const ControlTemplate* line = Template().Find(704)) {
    std::string text = Utf8ToAnsi(line->text);
    ReplaceAll(text, "%s", displayName);
    SetControlText(704, text);
  }
  SetControlText(705, "0");
  SetControlText(706, "0");
}

void RebuildDialog::ShowCount(RebuildPhase phase, int32_t count) {
  if (phase == RebuildPhase::DataRecords) SetControlText(705, std::to_string(count));
  if (phase == RebuildPhase::Indexes) SetControlText(706, std::to_string(count));
}

void RebuildProgress::Begin(const std::string& displayName) {
  if (dialog_) delete dialog_.data();
  dialog_ = new RebuildDialog(displayName, parent_);
  records_ = indexed_ = -1;
  dialog_->show();
  // Clicks elsewhere wait until the indexes are built (where the platform can hold the mouse).
  if (QGuiApplication::platformName() != "offscreen") dialog_->grabMouse();
  SetBusyCursor(true);
  Refresh();
}

void RebuildProgress::Progress(RebuildPhase phase, int32_t count, bool final) {
  if (!dialog_) return;
  (phase == RebuildPhase::DataRecords ? records_ : indexed_) = count;
  // The final count is shown before the next phase starts, as a sent message would be.
  if (final) Refresh();
}

void RebuildProgress::ProcessMessages() {
  // The rebuild calls this for every record: reading the clock each time was a few per cent
  // of a first start, and 64 records take far less than the interval.
  if (sincePump_.isValid() && ++sinceClock_ < kCallsPerClock) return;
  sinceClock_ = 0;
  if (!sincePump_.isValid() || sincePump_.elapsed() >= kPumpInterval) Refresh();
}

void RebuildProgress::Refresh() {
  if (dialog_) {
    if (records_ >= 0) dialog_->ShowCount(RebuildPhase::DataRecords, records_);
    if (indexed_ >= 0) dialog_->ShowCount(RebuildPhase::Indexes, indexed_);
  }
  PumpMessages();
  sincePump_.start();
}

void RebuildProgress::End() {
  Refresh();
  SetBusyCursor(false);
  if (dialog_) {
    if (QGuiApplication::platformName() != "offscreen") dialog_->releaseMouse();
    delete dialog_.data();
  }
  PumpMessages();
}

}  // namespace kalvora
