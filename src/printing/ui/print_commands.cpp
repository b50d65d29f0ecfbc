#include "printing/ui/print_commands.h"

#include <QApplication>

#include <memory>
#include <ostream>

#include "calendar/code_pages.h"
#include "platform/printers.h"
#include "platform/text_codec.h"
#include "printing/order_form.h"
#include "printing/print_job.h"
#include "printing/ui/print_device.h"

namespace kalvora {

void PrintOrderForm(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile) {
  PrintDevice device(settings, iniFile);
  device.SelectRemembered(settings.Device);
  OrderForm form;
  device.RunJob(parent, form);
}

void ChoosePrinterCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile) {
  PrintDevice device(settings, iniFile);
  device.SelectRemembered(settings.Device);
  device.ChoosePrinter(parent);
  if (device.Status() == kDeviceReady) settings.Device = DeviceText(device.Printer());
}

namespace {

// A job without a screen: nothing to ask, errors to the error stream.
class ConsoleJobInteraction final : public JobInteraction {
 public:
  explicit ConsoleJobInteraction(std::ostream& err) : err_(err) {}
  void SetBusy(bool) override {}
  bool RunOptions(int, bool, JobOptions&) override { return true; }
  bool OpenAbort(const std::string&) override { return true; }
  bool Cancelled() override { return false; }
  void CloseAbort() override {}
  void ShowError(const std::string&, const std::string& message) override {
    err_ << "kalvoraw: " << AnsiToUtf8(message) << "\n";
  }

 private:
  std::ostream& err_;
};

constexpr char kUsage[] = "Aufruf: kalvoraw --drucke bestellformular --pdf DATEI\n";

}  // namespace

bool IsPrintCall(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--drucke") return true;
  return false;
}

int RunPrintCall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string what;
  std::string file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--drucke" || a == "--pdf") && i + 1 < args.size()) {
      (a == "--drucke" ? what : file) = args[++i];
    } else {
      err << "kalvoraw: unbekannte Angabe '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  if (what != "bestellformular") {
    err << "kalvoraw: unbekannter Ausdruck '" << what << "'\n" << kUsage;
    return 2;
  }
  if (file.empty()) {
    err << "kalvoraw: es fehlt die PDF-Datei\n" << kUsage;
    return 2;
  }
  // No window is opened; the printer layer still needs an application for its fonts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "kalvoraw";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!ConfigurePrinter(printer, PdfPrinter(), QString::fromStdString(file))) {
    err << "kalvoraw: die PDF-Datei '" << file << "' kann nicht angelegt werden\n";
    return 1;
  }
  OrderForm form;
  QtJobPrinter jobPrinter(printer, true);
  ConsoleJobInteraction interaction(err);
  const JobOutcome outcome = RunJob(jobPrinter, interaction, form);
  if (!outcome.printed) {
    if (!JobErrorMessage(form.Title(), outcome.error))
      err << "kalvoraw: '" << AnsiToUtf8(form.Title()) << "' nicht gedruckt\n";
    return 1;
  }
  out << file << "\n";
  return 0;
}

}  // namespace kalvora
