#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <string>

#include "almanac/almanac_files.h"
#include "platform/template_dialog.h"

namespace kalvora {

// "DLG_REO": which file's indexes are being built, with the counts of records and of
// indexed records as the rebuild reports them.
class RebuildDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  RebuildDialog(const std::string& displayName, QWidget* parent);
  void ShowCount(RebuildPhase phase, int32_t count);
};

// Shows each rebuild of the start in its own modeless dialog above `parent`, with the
// hourglass and the mouse held by the dialog while it runs. The engine reports every record;
// the dialog is brought up to date and the events are handled at most every kPumpInterval
// milliseconds (and at the end of each phase), so a rebuild runs nearly as fast as without a
// window while the counters still move and a click or a close still gets through.
class RebuildProgress final : public RebuildObserver {
 public:
  explicit RebuildProgress(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Begin(const std::string& displayName) override;
  void Progress(RebuildPhase phase, int32_t count, bool final) override;
  void ProcessMessages() override;
  void End() override;

  RebuildDialog* Dialog() const { return dialog_; }

  static constexpr int kPumpInterval = 25;
  static constexpr int kCallsPerClock = 64;

 private:
  // Shows the latest counts and handles the waiting events.
  void Refresh();

  QPointer<QWidget> parent_;
  QPointer<RebuildDialog> dialog_;
  QElapsedTimer sincePump_;
  int sinceClock_ = 0;    // calls since the clock was last read
  int32_t records_ = -1;  // the latest counts of the two phases, -1 while none came
  int32_t indexed_ = -1;
};

}  // namespace kalvora
