// The printer of one print job or one run of the printer choice: which printer, its Qt
// printer object with the page setup made for it, and the job on it.
#pragma once

#include <QPrinter>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "printing/page_producer.h"
#include "printing/print_job.h"
#include "printing/printer_text.h"
#include "settings/settings_record.h"

class QWidget;
class QPageSetupDialog;

namespace kalvora {

// Status of a PrintDevice.
inline constexpr int kDeviceReady = 0;
inline constexpr int kDeviceUnusable = -1;  // the queue is gone or the backend unknown
inline constexpr int kDeviceNone = -2;      // no printer described

class PrintDevice {
 public:
  // The settings keep the dialog places; the margins live in iniFile (none: defaults,
  // nothing saved). Starts with the system's default printer.
  PrintDevice(SettingsRecord& settings, std::filesystem::path iniFile);
  ~PrintDevice();
  PrintDevice(const PrintDevice&) = delete;
  PrintDevice& operator=(const PrintDevice&) = delete;

  void SelectPrinter(const PrinterId& printer);
  // The remembered "device,driver,port"; an empty text selects the system's default.
  void SelectRemembered(const std::string& deviceText);
  void ReleasePrinter();
  int Status() const { return status_; }
  const PrinterId& Printer() const { return printer_; }
  bool IsPdf() const;
  QPrinter* QtPrinter() { return qprinter_.get(); }
  SettingsRecord& Settings() { return settings_; }
  const std::filesystem::path& IniFile() const { return iniFile_; }

  // The system's page setup for this printer; the choice holds for this object only.
  void ShowDriverSetup(QWidget* parent);
  // The printer choice dialog; the caller stores the printer afterwards.
  void ChoosePrinter(QWidget* parent);
  // Where the next job of the PDF printer writes, without asking.
  void SetPdfFile(const QString& file) { pdfFile_ = file; }
  // Runs the job; true when it was printed completely. A printer that cannot be used is
  // told to the user rather than printing nothing in silence.
  bool RunJob(QWidget* parent, PageProducer& producer);
  const JobOutcome& LastOutcome() const { return outcome_; }

  Margins LoadPrinterMargins() const;

 private:
  SettingsRecord& settings_;
  std::filesystem::path iniFile_;
  PrinterId printer_;
  int status_ = kDeviceNone;
  std::unique_ptr<QPrinter> qprinter_;
  QString pdfFile_;
  JobOutcome outcome_;
};

// Tests answer the system's page setup dialog through this instead of running it.
using PageSetupHookFunction = std::function<void(QPageSetupDialog&)>;
PageSetupHookFunction& PageSetupHook();

// The message box of a failed job; nothing for a result that is no spooler error.
void ShowJobError(const std::string& title, int error);

}  // namespace kalvora
