/*
 * Runs one print-out from opening the printer to the closing message. The producer gets the canvas
 * first, since its page count may depend on it; then come the options, the abort dialog and one
 * document per collated copy. A single `error` value carries the last spooler result through the
 * loops: anything not positive stops the pages, drops the document and ends the job. Messages are
 * shown only after the printer is closed.
 */
#include "printing/print_job.h"

#include <algorithm>

#include "calendar/code_pages.h"

namespace kalvora {

JobOutcome RunJob(JobPrinter& printer, JobInteraction& interaction, PageProducer& producer) {
  JobOutcome outcome;
  interaction.SetBusy(true);
  Canvas* canvas = printer.Open();
  if (canvas == nullptr) {
    interaction.SetBusy(false);
    return outcome;
  }
  const CanvasSize size = printer.PageSize();
  producer.AttachDevice(canvas, size, printer.Resolution());

  int pages = 0;
  const bool askOptions = producer.QueryPageCount(pages);
  // Clamped so that the end page fits the 16-bit field.
  pages = std::clamp(pages, 0, kMaxPrintPage);
  JobOptions options;
  // With an unknown count the range stays open up to 32767 and HasPage ends the document.
  options.endPage = static_cast<int16_t>(pages == 0 ? kMaxPrintPage : pages);
  int selectionStart = 0;
  int selectionStop = 0;
  if (askOptions) {
    const bool selectionAllowed = producer.QuerySelection(selectionStart, selectionStop);
    interaction.SetBusy(false);
    if (!interaction.RunOptions(pages, selectionAllowed, options)) {
      printer.Close();
      // Backing out of the options leaves error at 0, so the outcome is neither printed nor
      // cancelled.
      return outcome;
    }
    interaction.SetBusy(true);
  }
  const int copies = std::max<int>(1, options.copies);
  // A printer that cannot make copies of its own gets the document as often as asked for.
  if (!options.collate && !printer.SupportsCopyCount()) options.collate = true;
  // Three collated copies are three documents; uncollated, the printer is set to three and gets
  // one document.
  const int documents = options.collate ? copies : 1;
  if (!options.collate) printer.SetCopyCount(copies);
  int start = options.startPage;
  int end = options.endPage;
  if (options.useSelection) {
    start = selectionStart;
    end = selectionStop;
  }

  if (!interaction.OpenAbort(producer.Title())) {
    // Puts the printer's copy count back to 1, undoing the setting above.
    if (!options.collate) printer.SetCopyCount(1);
    printer.Close();
    interaction.SetBusy(false);
    return outcome;
  }
  interaction.SetBusy(false);

  const CanvasRect rect{0, 0, size.width, size.height};
  producer.StartJob();
  int error = 0;
  bool cancelled = false;
  for (int copy = 0; copy < documents; ++copy) {
    const unsigned flags = kRenderGraphics | kRenderText | (options.useSelection ? kRenderSelection : 0u);
    error = printer.StartDoc(producer.Title());
    if (error > 0) {
      producer.StartDocument(start, end, flags);
      int page = start;
      // The first page is rendered without asking HasPage. Later pages are asked for only after
      // the one before is rendered, because a producer may learn while composing whether more
      // follows.
      do {
        // The cancel button is honoured between pages, so the page in progress is finished.
        if (interaction.Cancelled()) {
          cancelled = true;
          // Clearing the bit turns -2 into -16386: still negative, so the loop ends, but no error
          // box follows for a cancellation the user made.
          error = Reported(kSpoolAppAbort);
        }
        if (error > 0) {
          printer.StartPage();
          producer.RenderPage(page, rect, flags);
          error = printer.EndPage();
        }
        ++page;
      } while (error > 0 && producer.HasPage(page) && page <= end);
      producer.FinishDocument();
      // EndDoc can fail too, and its result then decides the outcome.
      if (error > 0) {
        error = printer.EndDoc();
      } else {
        printer.AbortDoc();
      }
    }
    // A copy that failed ends the job: printing the others would report the job as done.
    if (cancelled || error <= 0) break;
  }
  // Called while the printer is still open, as the canvas is valid only until the job ends.
  producer.FinishJob();
  if (!options.collate) printer.SetCopyCount(1);
  interaction.CloseAbort();
  printer.Close();

  // A result of 0 also counts as not printed, but brings up no message.
  if (error < 0 && (error & kSpoolNotReported)) {
    if (auto message = JobErrorMessage(producer.Title(), error)) interaction.ShowError(JobErrorCaption(), *message);
  }
  outcome.error = error;
  outcome.cancelled = cancelled;
  outcome.printed = error > 0 && !cancelled;
  outcome.incomplete = producer.UnreadEntries();
  // A failed or cancelled job gets no warning about missing entries; the outcome still carries the
  // flag.
  if (outcome.printed && outcome.incomplete)
    interaction.ShowWarning(IncompletePrintCaption(), IncompletePrintMessage(producer.Title()));
  return outcome;
}

// Matches the exact codes, so one passed through Reported falls to the default and gives no
// message. The title goes in unconverted and must already be Windows-1252, while the texts here
// are converted from UTF-8.
std::optional<std::string> JobErrorMessage(const std::string& title, int error) {
  const char* text = nullptr;
  switch (error) {
    case kSpoolOutOfMemory:
      text = "Zuwenig Speicher.";
      break;
    case kSpoolOutOfDisk:
      text = "Zuwenig Disk-Speicher.";
      break;
    case kSpoolUserAbort:
      text = "Ausdruck vom Print-Manager abgebrochen.";
      break;
    case kSpoolAppAbort:
      text = "Ausdruck abgebrochen.";
      break;
    case kSpoolError:
      text = "Fehler während dem Druckvorgang.";
      break;
    default:
      return std::nullopt;
  }
  // Both the text and the format end with a full stop; the message keeps both.
  return "'" + title + "' nicht gedruckt. " + Utf8ToAnsi(text) + ".";
}

std::string JobErrorCaption() { return "Drucker-Fehler."; }

std::string IncompletePrintMessage(const std::string& title) {
  // Without this a sheet with a damaged record would look like a day with fewer entries.
  return "'" + title +
         Utf8ToAnsi(
             "' ist gedruckt, aber unvollständig:\n"
             "Nicht alle Einträge konnten aus den Datendateien gelesen werden.");
}

std::string IncompletePrintCaption() { return Utf8ToAnsi("Ausdruck unvollständig"); }

}  // namespace kalvora
