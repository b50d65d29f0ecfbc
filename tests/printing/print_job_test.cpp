/*
 * Runs RunJob against a fake printer, a fake dialog side and a fake print-out, and checks the job
 * by the entries they leave. All three hold a reference to the same log, so one vector shows the
 * order of steps across them. A test sets the fakes' fields before the run: the dialog answer, the
 * page at which spooling fails, the poll at which the user cancels. The log and the counters are
 * not reset between two jobs of one test. The last test checks the error texts without a job.
 */
#include "printing/print_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <string>
#include <vector>

#include "calendar/code_pages.h"
#include "platform/recording_canvas.h"

namespace kalvora {
namespace {

// Writes every printer call into one log so a test reads the job's order of steps.
class RecordingPrinter final : public JobPrinter {
 public:
  explicit RecordingPrinter(std::vector<std::string>& log) : log_(log) {}
  // The attempt is logged even when it fails; null stands for a printer that could not be opened.
  Canvas* Open() override {
    log_.push_back("open");
    return openable ? &canvas : nullptr;
  }
  void Close() override { log_.push_back("close"); }
  CanvasSize PageSize() const override { return {2400, 3400}; }
  CanvasSize Resolution() const override { return {300, 300}; }
  bool SupportsCopyCount() const override { return copyCount; }
  void SetCopyCount(int copies) override { log_.push_back("copies " + std::to_string(copies)); }
  int StartDoc(const std::string& title) override {
    log_.push_back("startdoc " + title);
    return startDocResult;
  }
  void StartPage() override {}
  int EndPage() override {
    // Counting comes before the comparison, so the first page is 1 and a failOnPage of 0 never
    // matches. The count runs on over copies and jobs: a failure set for page 2 strikes once and
    // not again in a later document.
    ++pagesEnded;
    log_.push_back("endpage");
    return pagesEnded == failOnPage ? kSpoolOutOfDisk : 1;
  }
  int EndDoc() override {
    log_.push_back("enddoc");
    return 1;
  }
  void AbortDoc() override { log_.push_back("abortdoc"); }

  RecordingCanvas canvas;
  bool copyCount = true;
  bool openable = true;
  int startDocResult = 1;
  int failOnPage = 0;
  int pagesEnded = 0;

 private:
  std::vector<std::string>& log_;
};

// Answers the job's questions from preset fields and keeps what it was told, in place of real
// dialogs.
class RecordingInteraction final : public JobInteraction {
 public:
  explicit RecordingInteraction(std::vector<std::string>& log) : log_(log) {}
  void SetBusy(bool) override {}
  bool RunOptions(int pages, bool selectionAllowed, JobOptions& options) override {
    log_.push_back("options " + std::to_string(pages) + (selectionAllowed ? " selection" : ""));
    // Kept before the answer overwrites options, so a test can see what the job offered and not
    // what the user chose.
    shownOptions = options;
    // An empty answer plays the user who cancels the options dialog.
    if (!answer) return false;
    options = *answer;
    return true;
  }
  bool OpenAbort(const std::string& title) override {
    log_.push_back("abortdialog " + title);
    return true;
  }
  // True at exactly one poll, not from then on, so a job must remember the cancellation itself.
  // With cancelAtPoll at 0 it is never true, because polls is already 1 at the first comparison.
  bool Cancelled() override { return ++polls == cancelAtPoll; }
  void CloseAbort() override { log_.push_back("closeabort"); }
  void ShowError(const std::string& caption, const std::string& message) override {
    errors.push_back(caption + "|" + message);
  }
  void ShowWarning(const std::string& caption, const std::string& message) override {
    warnings.push_back(AnsiToUtf8(caption + "|" + message));
  }

  // The fields are first page, last page, copies, collate and use of the selection. This default
  // takes every page once.
  std::optional<JobOptions> answer = JobOptions{1, 32767, 1, true, false};
  JobOptions shownOptions;
  int polls = 0;
  int cancelAtPoll = 0;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  std::vector<std::string>& log_;
};

// A print-out of `pages` pages (0: as many as HasPage allows, up to `limit`).
class CountingProducer final : public PageProducer {
 public:
  // pages is what the job is told beforehand and limit is where HasPage really ends; they are
  // apart so that a test can leave the count unknown with 0.
  CountingProducer(std::vector<std::string>& log, int pages, int limit, bool dialog = true)
      : PageProducer("Probe"), log_(log), pages_(pages), limit_(limit), dialog_(dialog) {}
  bool QueryPageCount(int& pages) override {
    pages = pages_;
    return dialog_;
  }
  // A fixed range, 4 to 5, that differs from the ranges the tests put in the options, so pages 4
  // and 5 in the log show that the selection was used.
  bool QuerySelection(int& start, int& stop) override {
    start = 4;
    stop = 5;
    return true;
  }
  bool HasPage(int page) override { return page <= limit_; }
  void RenderPage(int page, const CanvasRect& rect, unsigned flags) override {
    log_.push_back("page " + std::to_string(page) + " " + std::to_string(rect.right) + "x" +
                   std::to_string(rect.bottom) + " flags " + std::to_string(flags));
  }

 private:
  std::vector<std::string>& log_;
  int pages_, limit_;
  bool dialog_;
};

struct JobFixture : ::testing::Test {
  std::vector<std::string> log;
  RecordingPrinter printer{log};
  RecordingInteraction interaction{log};
};

// Three collated copies are three whole documents, pages 1 and 2 in each, inside a single abort
// dialog and a single opening of the printer. No "copies" entry may appear, or the printer would
// multiply the documents again.
TEST_F(JobFixture, CollateSendsTheDocumentOncePerCopy) {
  CountingProducer producer(log, 2, 2);
  interaction.answer = JobOptions{1, 2, 3, true, false};
  EXPECT_TRUE(RunJob(printer, interaction, producer).printed);
  const std::vector<std::string> once = {
      "startdoc Probe", "page 1 2400x3400 flags 3", "endpage", "page 2 2400x3400 flags 3", "endpage", "enddoc"};
  std::vector<std::string> expected = {"open", "options 2 selection", "abortdialog Probe"};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.end(), {"closeabort", "close"});
  EXPECT_EQ(log, expected);
  // The dialog was offered the producer's two pages and one copy; the 3 came from the answer.
  EXPECT_EQ(interaction.shownOptions, (JobOptions{1, 2, 1, true, false}));
}

// The count is set before the document starts and goes back to 1 after it ends but before the
// printer is closed. The document itself is sent only once.
TEST_F(JobFixture, WithoutCollateThePrinterMakesTheCopiesAndIsSetBackToOne) {
  CountingProducer producer(log, 1, 1);
  interaction.answer = JobOptions{1, 1, 3, false, false};
  EXPECT_TRUE(RunJob(printer, interaction, producer).printed);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "options 1 selection", "copies 3", "abortdialog Probe",
                                           "startdoc Probe", "page 1 2400x3400 flags 3", "endpage", "enddoc",
                                           "copies 1", "closeabort", "close"}));
}

// The same uncollated request falls back to repeated documents when the printer cannot count: two
// copies give two "startdoc" entries and the count is never touched.
TEST_F(JobFixture, APrinterWithoutCopyCountGetsTheDocumentOncePerCopy) {
  CountingProducer producer(log, 1, 1);
  interaction.answer = JobOptions{1, 1, 2, false, false};
  printer.copyCount = false;
  EXPECT_TRUE(RunJob(printer, interaction, producer).printed);
  EXPECT_EQ(std::count(log.begin(), log.end(), "startdoc Probe"), 2);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("copies", 0) == 0; }), 0);
}

TEST_F(JobFixture, PageRanges) {
  struct Case {
    int pages, limit;
    JobOptions options;
    std::vector<int> printed;
  };
  const Case cases[] = {
      // Pages not known in advance: the job runs until HasPage says no.
      {0, 3, JobOptions{1, 32767, 1, true, false}, {1, 2, 3}},
      // A first page above the last prints just the first page.
      {0, 9, JobOptions{5, 2, 1, true, false}, {5}},
      {9, 9, JobOptions{2, 3, 1, true, false}, {2, 3}},
      // The selection's own pages, with the selection flag.
      {9, 9, JobOptions{1, 9, 1, true, true}, {4, 5}},
  };
  for (const Case& c : cases) {
    // Printer and interaction are shared by the cases, so the log must be emptied or the pages of
    // the case before would be counted too.
    log.clear();
    CountingProducer producer(log, c.pages, c.limit);
    interaction.answer = c.options;
    RunJob(printer, interaction, producer);
    std::vector<int> printed;
    for (const std::string& entry : log) {
      if (entry.rfind("page ", 0) == 0) {
        // The number starts after the five characters of "page ", and stoi stops at the blank
        // behind it: "page 4 2400x3400 flags 1" gives 4.
        printed.push_back(std::stoi(entry.substr(5)));
        // The flags are the last character of the entry: 1 for a selection, 3 for a page range.
        EXPECT_EQ(entry.substr(entry.size() - 1), c.options.useSelection ? "1" : "3") << entry;
      }
    }
    EXPECT_EQ(printed, c.printed) << "pages " << c.pages << " start " << c.options.startPage;
  }
  EXPECT_EQ(interaction.shownOptions.endPage, 9);
}

// An unknown page count is offered as 1 to 32767. The default answer accepts that, and the job
// still ends after one page because the producer's limit is 1.
TEST_F(JobFixture, PagesZeroOffersTheWholeRange) {
  CountingProducer producer(log, 0, 1);
  RunJob(printer, interaction, producer);
  EXPECT_EQ(interaction.shownOptions, (JobOptions{1, 32767, 1, true, false}));
}

// Two copies are asked for, so the single "startdoc" shows that cancelling ends the whole job and
// not just the current copy. The open document is dropped with one "abortdoc".
TEST_F(JobFixture, CancelStopsAfterThePageInProgressAndEndsInFalse) {
  CountingProducer producer(log, 0, 9);
  interaction.answer = JobOptions{1, 32767, 2, true, false};
  interaction.cancelAtPoll = 3;  // the user pressed Cancel while page 2 was printed
  const JobOutcome outcome = RunJob(printer, interaction, producer);
  EXPECT_FALSE(outcome.printed);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(printer.pagesEnded, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "startdoc Probe"), 1);  // no second copy
  EXPECT_EQ(std::count(log.begin(), log.end(), "abortdoc"), 1);
  EXPECT_TRUE(interaction.errors.empty());  // the user knows why it stopped
}

// A printer that did not open is not closed either. Once it is open, leaving the options dialog
// must still close it, without an abort dialog or a document in between.
TEST_F(JobFixture, NothingIsPrintedWithoutPrinterOrAfterCancelInTheOptions) {
  CountingProducer producer(log, 0, 9);
  printer.openable = false;
  EXPECT_FALSE(RunJob(printer, interaction, producer).printed);
  EXPECT_EQ(log, std::vector<std::string>{"open"});
  log.clear();
  printer.openable = true;
  interaction.answer.reset();
  EXPECT_FALSE(RunJob(printer, interaction, producer).printed);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "options 0 selection", "close"}));
}

// The second EndPage fails, which ends the job although three copies were asked for. The code is
// handed back in the outcome and the user sees one message.
TEST_F(JobFixture, ASpoolerErrorIsToldOnceAndEndsTheJob) {
  CountingProducer producer(log, 0, 9);
  interaction.answer = JobOptions{1, 32767, 3, true, false};
  printer.failOnPage = 2;
  const JobOutcome outcome = RunJob(printer, interaction, producer);
  EXPECT_FALSE(outcome.printed);
  EXPECT_EQ(outcome.error, kSpoolOutOfDisk);
  EXPECT_EQ(std::count(log.begin(), log.end(), "startdoc Probe"), 1);
  ASSERT_EQ(interaction.errors.size(), 1u);
  EXPECT_EQ(interaction.errors[0], "Drucker-Fehler.|'Probe' nicht gedruckt. Zuwenig Disk-Speicher..");
  // An error the spooler already reported is not told again.
  log.clear();
  interaction.errors.clear();
  // Here StartDoc itself fails, with a code wrapped by Reported; the job still counts as not
  // printed but shows no message.
  printer.startDocResult = Reported(kSpoolError);
  EXPECT_FALSE(RunJob(printer, interaction, producer).printed);
  EXPECT_TRUE(interaction.errors.empty());
}

TEST_F(JobFixture, APrintOutWithUnreadEntriesIsPrintedAndToldIncomplete) {
  CountingProducer whole(log, 1, 1);
  EXPECT_FALSE(RunJob(printer, interaction, whole).incomplete);
  EXPECT_TRUE(interaction.warnings.empty());
  CountingProducer lacking(log, 1, 1);
  // The note stays with the producer, so the last run below uses the same one: it would warn again
  // if the job looked only at the note and not at whether it printed.
  lacking.NoteUnreadEntries();
  const JobOutcome outcome = RunJob(printer, interaction, lacking);
  EXPECT_TRUE(outcome.printed);
  EXPECT_TRUE(outcome.incomplete);
  EXPECT_EQ(interaction.warnings,
            std::vector<std::string>{"Ausdruck unvollständig|'Probe' ist gedruckt, aber unvollständig:\n"
                                     "Nicht alle Einträge konnten aus den Datendateien gelesen werden."});
  // A job that did not print has nothing to call incomplete.
  interaction.warnings.clear();
  interaction.answer.reset();
  EXPECT_FALSE(RunJob(printer, interaction, lacking).printed);
  EXPECT_TRUE(interaction.warnings.empty());
}

// Each text brings its own full stop and the message adds another. A code outside the table, like
// -6, and the positive 1 that the fake printer returns on success give no message at all.
TEST(JobErrorMessage, EveryErrorTextEndsInTwoFullStops) {
  const std::pair<int, const char*> cases[] = {
      {kSpoolOutOfMemory, "Zuwenig Speicher."},
      {kSpoolOutOfDisk, "Zuwenig Disk-Speicher."},
      {kSpoolUserAbort, "Ausdruck vom Print-Manager abgebrochen."},
      {kSpoolAppAbort, "Ausdruck abgebrochen."},
      {kSpoolError, "Fehler während dem Druckvorgang."},
  };
  for (const auto& [error, text] : cases)
    EXPECT_EQ(JobErrorMessage("Tagebuch", error), "'Tagebuch' nicht gedruckt. " + Utf8ToAnsi(text) + ".");
  EXPECT_EQ(JobErrorMessage("Tagebuch", -6), std::nullopt);
  EXPECT_EQ(JobErrorMessage("Tagebuch", 1), std::nullopt);
}

}  // namespace
}  // namespace kalvora
