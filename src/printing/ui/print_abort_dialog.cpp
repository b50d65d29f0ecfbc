/*
 * Fills the three labels of the abort window with job title, printer and port, and keeps the
 * window's position; the job goes on while it is shown.
 */
#include "printing/ui/print_abort_dialog.h"

#include <QLabel>

#include "calendar/text_utils.h"
#include "dayview/ui/window_places.h"
#include "platform/text_codec.h"

namespace kalvora {

namespace {
// The label's own text is the pattern and "%s" marks the place of the value. Without a label the
// pattern is a bare "%s", so the value comes back alone.
std::string Filled(QLabel* label, const std::string& value) {
  std::string text = label ? FromQt(label->text()) : std::string("%s");
  ReplaceAll(text, "%s", value);
  return text;
}
}  // namespace

PrintAbortDialog::PrintAbortDialog(const std::string& title, const PrinterId& printer, SettingsRecord& settings,
                                   QWidget* parent)
    : TemplateDialog("dlg_DruckAbort", parent), settings_(settings) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Not modal, because the job has to run on behind it.
  setModal(false);
  SetControlText(101, Filled(ControlAs<QLabel>(101), title));
  SetControlText(102, Filled(ControlAs<QLabel>(102), printer.device));
  SetControlText(103, Filled(ControlAs<QLabel>(103), printer.port));
  MoveToSavedPosition(this, settings_, PositionSlot::DruckAbort);
}

void PrintAbortDialog::SaveItsPosition() { SavePosition(this, settings_, PositionSlot::DruckAbort); }

}  // namespace kalvora
