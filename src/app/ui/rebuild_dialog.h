#pragma once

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
// hourglass and the mouse held by the dialog while it runs.
class RebuildProgress final : public RebuildObserver {
 public:
  explicit RebuildProgress(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Begin(const std::string& displayName) override;
  void Progress(RebuildPhase phase, int32_t count, bool final) override;
  void ProcessMessages() override;
  void End() override;

  RebuildDialog* Dialog() const { return dialog_; }

 private:
  QPointer<QWidget> parent_;
  QPointer<RebuildDialog> dialog_;
};

}  // namespace kalvora
