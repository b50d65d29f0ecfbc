/*
 * Offers the available printers in a sorted list and switches the shared PrintDevice to the line
 * chosen. The device changes while the dialog is still open, because the driver setup and the
 * margins need the printer of the line shown. The printer found at the opening is therefore kept
 * as a copy for Cancel.
 */
#include "printing/ui/printer_setup_dialog.h"

#include <QComboBox>

#include <algorithm>

#include "dayview/ui/window_places.h"
#include "platform/printers.h"
#include "platform/text_codec.h"
#include "printing/ui/margins_dialog.h"
#include "printing/ui/print_device.h"

namespace kalvora {

namespace {
constexpr int kList = 104, kMargins = 562, kSetup = 564;
constexpr std::size_t kLineLength = 80;
}  // namespace

PrinterSetupDialog::PrinterSetupDialog(PrintDevice& device, QWidget* parent)
    : TemplateDialog("dlg_DruckerSetUp", parent), device_(device), kept_(device.Printer()) {
  MoveToSavedPosition(this, device_.Settings(), PositionSlot::DruckerAuswahl);
  printers_ = AvailablePrinters();
  // Sorted before the lines are added, since row i of the list must stand for printers_[i].
  std::sort(printers_.begin(), printers_.end(),
            [](const PrinterId& a, const PrinterId& b) { return PrinterLine(a) < PrinterLine(b); });
  auto* list = ControlAs<QComboBox>(kList);
  if (list == nullptr) return;
  list->setMaxVisibleItems(12);
  for (const PrinterId& p : printers_) list->addItem(ToQt(PrinterLine(p).substr(0, kLineLength)));
  const auto current = std::find_if(printers_.begin(), printers_.end(), [&](const PrinterId& p) {
    return p.driver == kept_.driver && p.port == kept_.port;
  });
  // With -1 no line is chosen, and ApplySelectedLine then leaves the device alone.
  list->setCurrentIndex(current == printers_.end() ? -1 : static_cast<int>(current - printers_.begin()));
}

bool PrinterSetupDialog::ApplySelectedLine() {
  auto* list = ControlAs<QComboBox>(kList);
  const int index = list ? list->currentIndex() : -1;
  if (index < 0 || index >= static_cast<int>(printers_.size())) return false;
  device_.SelectPrinter(printers_[static_cast<std::size_t>(index)]);
  return true;
}

void PrinterSetupDialog::OnOk() {
  SavePosition(this, device_.Settings(), PositionSlot::DruckerAuswahl);
  // The result is not needed: without a chosen line the device keeps its printer and the dialog
  // still ends with 1.
  ApplySelectedLine();
  EndDialog(1);
}

void PrinterSetupDialog::OnCancel() {
  EndDialog(2);
  // Needed even if OK was never pressed, as the setup and margins buttons may already have
  // switched the device.
  device_.SelectPrinter(kept_);
}

void PrinterSetupDialog::OnCommand(int number) {
  if (number == kSetup) {
    if (ApplySelectedLine()) device_.ShowDriverSetup(this);
  } else if (number == kMargins) {
    if (!ApplySelectedLine()) return;
    const PrinterId& printer = device_.Printer();
    const Margins margins =
        device_.IniFile().empty() ? Margins{} : LoadMargins(device_.IniFile(), printer.device, printer.port);
    MarginsDialog dialog(margins, device_.Settings(), this);
    // Margins are stored as soon as their own dialog ends with 1; a later Cancel here brings back
    // the printer, not the margins.
    if (dialog.Run() == 1 && !device_.IniFile().empty())
      SaveMargins(device_.IniFile(), printer.device, printer.port, dialog.Values());
  }
}

}  // namespace kalvora
