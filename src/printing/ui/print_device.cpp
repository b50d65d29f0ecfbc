/*
 * Holds the selected printer and runs page producers on it with dialogs on the screen. Selecting a
 * printer replaces the QPrinter and sets the status, and the other methods look at that status
 * before they touch the QPrinter. A job takes the file name for a PDF first, then hands the
 * printer and a screen interaction to the general job loop. That interaction shows the options and
 * the abort window and locks the parent window while the abort window is open.
 */
#include "printing/ui/print_device.h"

#include <QPageSetupDialog>
#include <QWidget>

#include "calendar/code_pages.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/printers.h"
#include "platform/qt_translations.h"
#include "platform/text_codec.h"
#include "printing/ui/print_abort_dialog.h"
#include "printing/ui/print_options_dialog.h"
#include "printing/ui/printer_setup_dialog.h"

namespace kalvora {

namespace {

// The job's dialogs on the screen: the options, the abort dialog, the error message.
class WidgetJobInteraction final : public JobInteraction {
 public:
  WidgetJobInteraction(QWidget* parent, PrintDevice& device) : parent_(parent), device_(device) {}
  // Makes sure the parent window is enabled again, however the job ended.
  ~WidgetJobInteraction() override { CloseAbort(); }

  void SetBusy(bool busy) override {
    // The cursor changes only when the state does, so repeated calls with the same value do not
    // pile up.
    if (busy != busy_) SetBusyCursor(busy);
    busy_ = busy;
  }
  bool RunOptions(int pages, bool selectionAllowed, JobOptions& options) override {
    PrintOptionsDialog dialog(device_, pages, selectionAllowed, options, parent_);
    return dialog.Run() == 1;
  }
  bool OpenAbort(const std::string& title) override {
    // The PDF printer names the file it writes rather than "FILE:".
    PrinterId shown = device_.Printer();
    // RunJob has set the output file before the interaction opens this window, so the name is
    // known here.
    if (device_.IsPdf() && device_.QtPrinter() != nullptr) shown.port = FromQt(device_.QtPrinter()->outputFileName());
    abort_ = std::make_unique<PrintAbortDialog>(title, shown, device_.Settings(), parent_);
    if (!abort_->IsValid()) {
      abort_.reset();
      return false;
    }
    abort_->show();
    if (parent_ != nullptr) parent_->setEnabled(false);
    // The abort window is a child of the parent and was disabled along with it; without this line
    // its Cancel button would be dead.
    abort_->setEnabled(true);
    // Lets the window appear before the job goes on.
    PumpMessages();
    return true;
  }
  bool Cancelled() override {
    // The job keeps this thread busy, so a click on Cancel arrives only when the messages are
    // pumped here.
    PumpMessages();
    return abort_ != nullptr && abort_->CancelPressed();
  }
  void CloseAbort() override {
    // A second call, as from the destructor after a normal end, does nothing.
    if (abort_ == nullptr) return;
    abort_->SaveItsPosition();
    // The parent is enabled before the abort window goes, so that it can become the active window
    // again.
    if (parent_ != nullptr) parent_->setEnabled(true);
    abort_.reset();
  }
  void ShowError(const std::string& caption, const std::string& message) override {
    ShowMessage(nullptr, message, MessageIcon::Stop, MessageButtons::Ok, caption);
  }
  void ShowWarning(const std::string& caption, const std::string& message) override {
    ShowMessage(nullptr, message, MessageIcon::Exclamation, MessageButtons::Ok, caption);
  }

 private:
  QWidget* parent_;
  PrintDevice& device_;
  std::unique_ptr<PrintAbortDialog> abort_;
  bool busy_ = false;
};

}  // namespace

// One hook for the whole program, empty until someone sets it. When set, ShowDriverSetup passes it
// the finished dialog instead of running it.
PageSetupHookFunction& PageSetupHook() {
  static PageSetupHookFunction hook;
  return hook;
}

PrintDevice::PrintDevice(SettingsRecord& settings, std::filesystem::path iniFile)
    : settings_(settings), iniFile_(std::move(iniFile)) {
  // Starts on the default printer, so a device can be used without a further selection.
  SelectPrinter(DefaultPrinter());
}

PrintDevice::~PrintDevice() = default;

bool PrintDevice::IsPdf() const { return printer_.driver == kPdfDriver; }

void PrintDevice::ReleasePrinter() {
  printer_ = {};
  qprinter_.reset();
  status_ = kDeviceNone;
}

void PrintDevice::SelectPrinter(const PrinterId& wanted) {
  // Without a QPrinter the same printer is tried again, as it may have become usable since.
  if (wanted == printer_ && qprinter_ != nullptr) return;
  ReleasePrinter();
  // An empty name means the default printer.
  printer_ = wanted.device.empty() ? DefaultPrinter() : wanted;
  if (!printer_.Complete()) {
    status_ = kDeviceNone;
    return;
  }
  auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  bool usable = false;
  if (printer_.driver == kPdfDriver) {
    // No file name yet: RunJob sets it for each job.
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setResolution(kPrintResolution);
    qprinter->setFullPage(false);
    usable = true;
  } else {
    usable = ConfigurePrinter(*qprinter, printer_);
  }
  status_ = usable ? kDeviceReady : kDeviceUnusable;
  // An unusable printer keeps its name in printer_ but has no QPrinter, so RunJob can still say
  // which one is not available.
  if (usable) qprinter_ = std::move(qprinter);
}

void PrintDevice::SelectRemembered(const std::string& deviceText) { SelectPrinter(ParseDeviceText(deviceText)); }

void PrintDevice::ShowDriverSetup(QWidget* parent) {
  if (status_ != kDeviceReady || qprinter_ == nullptr) return;
  LoadQtTranslations();
  QPageSetupDialog dialog(qprinter_.get(), parent);
  dialog.setWindowTitle(ToQt(Utf8ToAnsi("Seite einrichten für ") + printer_.device));
  if (PageSetupHook()) {
    PageSetupHook()(dialog);
    return;
  }
  dialog.exec();
}

void PrintDevice::ChoosePrinter(QWidget* parent) {
  // A remembered printer that is gone must not lock the user out of choosing another one.
  if (status_ != kDeviceReady) SelectPrinter(DefaultPrinter());
  // If the default printer fails as well, no dialog opens.
  if (status_ != kDeviceReady) return;
  PrinterSetupDialog dialog(*this, parent);
  dialog.Run();
}

Margins PrintDevice::LoadPrinterMargins() const {
  if (iniFile_.empty()) return Margins{};
  return LoadMargins(iniFile_, printer_.device, printer_.port);
}

bool PrintDevice::RunJob(QWidget* parent, PageProducer& producer) {
  // Cleared first, so a job that does not start leaves no outcome of the one before.
  outcome_ = {};
  if (status_ != kDeviceReady || qprinter_ == nullptr) {
    const std::string name = printer_.device.empty() ? std::string("(kein Drucker)") : printer_.device;
    ShowMessage(parent,
                "'" + producer.Title() + "' nicht gedruckt: " + Utf8ToAnsi("Der Drucker \"") + name +
                    Utf8ToAnsi("\" ist nicht verfügbar. Bitte wählen Sie unter \"Drucker-Auswahl\" einen anderen."),
                MessageIcon::Exclamation);
    return false;
  }
  if (IsPdf()) {
    // A file name set beforehand saves the question; otherwise the user is asked, and cancelling
    // ends the job without a message.
    QString file = pdfFile_;
    if (file.isEmpty()) {
      const auto asked = AskPdfFileName(parent, producer.Title());
      if (!asked) return false;
      file = *asked;
    }
    qprinter_->setOutputFileName(file);
  }
  QtJobPrinter printer(*qprinter_, IsPdf());
  WidgetJobInteraction interaction(parent, *this);
  // Qualified because the member RunJob hides the free function of the same name.
  outcome_ = kalvora::RunJob(printer, interaction, producer);
  return outcome_.printed;
}

void ShowJobError(const std::string& title, int error) {
  // Errors for which JobErrorMessage has no text stay silent.
  if (auto message = JobErrorMessage(title, error))
    ShowMessage(nullptr, *message, MessageIcon::Stop, MessageButtons::Ok, JobErrorCaption());
}

}  // namespace kalvora
