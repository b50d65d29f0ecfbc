// The print job: options, copies and pages of one print-out on one printer, with the
// options dialog before and the abort dialog during the job. The printer and the dialogs
// sit behind two small interfaces, so the steps run the same on a real printer, a PDF file
// and a recording printer in a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "printing/page_producer.h"

namespace kalvora {

struct JobOptions {
  int16_t startPage = 1;
  int16_t endPage = 1;
  int16_t copies = 1;
  bool collate = true;
  bool useSelection = false;
  friend bool operator==(const JobOptions&, const JobOptions&) = default;
};

// The highest page number a job can ask for.
inline constexpr int kMaxPrintPage = 32767;

// Results of the spooler calls: positive is fine. A negative result with the bit
// kSpoolNotReported set is an error nobody has told the user about yet.
inline constexpr int kSpoolNotReported = 0x4000;
inline constexpr int kSpoolError = -1;      // general failure
inline constexpr int kSpoolAppAbort = -2;   // the program cancelled
inline constexpr int kSpoolUserAbort = -3;  // cancelled outside the program (the print queue)
inline constexpr int kSpoolOutOfDisk = -4;
inline constexpr int kSpoolOutOfMemory = -5;
// The same error once it has been reported (bit 0x4000 cleared).
constexpr int Reported(int error) { return error & ~kSpoolNotReported; }

// The printer as the job sees it: a canvas for the pages and the document and page calls.
class JobPrinter {
 public:
  virtual ~JobPrinter() = default;
  // The printer's canvas, or null when the printer cannot be opened.
  virtual Canvas* Open() = 0;
  virtual void Close() = 0;
  // The printable area in device pixels and the resolution in pixels per inch.
  virtual CanvasSize PageSize() const = 0;
  virtual CanvasSize Resolution() const = 0;
  // Whether the printer makes the copies of one document itself.
  virtual bool SupportsCopyCount() const = 0;
  virtual void SetCopyCount(int copies) = 0;
  virtual int StartDoc(const std::string& title) = 0;
  virtual void StartPage() = 0;
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
  // Drops a document that ended in an error or was cancelled.
  virtual void AbortDoc() = 0;
};

// What the job shows the user.
class JobInteraction {
 public:
  virtual ~JobInteraction() = default;
  virtual void SetBusy(bool busy) = 0;
  // The options dialog; false when it did not end with OK.
  virtual bool RunOptions(int pages, bool selectionAllowed, JobOptions& options) = 0;
  // The abort dialog for the job; false when it cannot be shown.
  virtual bool OpenAbort(const std::string& title) = 0;
  // Lets waiting events through and answers whether the user cancelled.
  virtual bool Cancelled() = 0;
  virtual void CloseAbort() = 0;
  virtual void ShowError(const std::string& caption, const std::string& message) = 0;
  virtual void ShowWarning(const std::string& caption, const std::string& message) = 0;
};

struct JobOutcome {
  bool printed = false;  // ended without an error and was not cancelled
  bool cancelled = false;
  int error = 0;            // result of the last spooler call
  bool incomplete = false;  // entries of the print-out could not be read from the files
};

JobOutcome RunJob(JobPrinter& printer, JobInteraction& interaction, PageProducer& producer);

// The message for a job that failed ("'Titel' nicht gedruckt. Ausdruck abgebrochen.."),
// nothing for a result that is not one of the spooler's errors. Windows-1252.
std::optional<std::string> JobErrorMessage(const std::string& title, int error);
// "Drucker-Fehler."
std::string JobErrorCaption();
// The warning after a print-out that lacks entries the files would not give. Windows-1252.
std::string IncompletePrintMessage(const std::string& title);
std::string IncompletePrintCaption();

}  // namespace kalvora
