// The run every lexicon search shares: walk one index of one file from its first to its last
// entry (or through a key range), test each record, report progress, stop at each hit to show
// it, and end when the index ends, the user cancels or the user stops at a hit. The walk knows
// nothing of windows: it talks to a SearchObserver, which is a progress window and a result
// dialog in the program, the terminal on the command line and a recorder in the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "almanac/almanac_records.h"
#include "almanac/user_records.h"

namespace kalvora {

struct FileBlock;
class StoreSession;

// Which entries a run looks at; also selects the texts of the result dialog.
enum class SearchKind : uint8_t {
  kDiary = 1,
  kPerson = 2,
  kPersonAlso = 3,  // persons, shown as kind 2
  kEvent = 4,
  kNamePatron = 5,
  kHoliday = 6,
};

// The two texts of the result dialog, in program text. Line breaks inside the body are single
// carriage returns, as the dialog's text field takes them.
struct HitTexts {
  std::string heading;
  std::string body;
};

using HitRecord = std::variant<std::monostate, PersonalEntry, PersonRecord, EventRecord, NameRecord, HolidayRecord>;

struct SearchHit {
  SearchKind kind = SearchKind::kDiary;
  int32_t reference = 0;
  HitTexts texts;
  HitRecord record;
};

// What the run reports to, and how it learns that the user wants to stop.
class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  // The progress window: its title and the number of steps of a full bar.
  virtual void Open(const std::string& title, int32_t total) { (void)title, (void)total; }
  virtual void Step(int32_t count) { (void)count; }
  // Once per record, so windows repaint and the cancel button reacts.
  virtual void Pump() {}
  // True once the user cancelled the run (the cancel button of the progress window).
  virtual bool Cancelled() { return false; }
  // A hit under the result title; 1 goes on ("Weiter"), anything else stops ("Zurück").
  virtual int ShowHit(const std::string& title, const SearchHit& hit) {
    (void)title, (void)hit;
    return 1;
  }
  virtual void Close() {}
};

// One stretch of an index. A run walks its passes one after the other.
struct WalkPass {
  int index = 1;
  std::string from;       // the first key; empty: the first entry
  std::string to;         // the walk ends at the first key greater than this; empty: the last entry
  bool skipSeen = false;  // entries whose record an earlier pass met are passed over unread
};

enum class TestResult { kMiss, kHit, kUnreadable };

// Tests one stored record; on a hit fills the hit's texts and record. When `folded` is given,
// the test also leaves there the folded texts it compared (for the text cache), or nothing.
using RecordTest = std::function<TestResult(std::string_view stored, SearchHit& hit, std::string* folded)>;

class SearchTextCache;

struct SearchRun {
  StoreSession* store = nullptr;
  FileBlock* file = nullptr;
  SearchKind kind = SearchKind::kDiary;
  std::string progressTitle;
  std::string resultTitle;
  std::vector<WalkPass> passes{WalkPass{}};
  RecordTest test;
  // With a cache and a prefilter, a record whose folded texts the cache holds is read only
  // when the prefilter says it may match; the prefilter must fail only where the test fails.
  SearchTextCache* cache = nullptr;
  std::function<bool(const std::string& folded)> prefilter;
};

struct SearchOutcome {
  int32_t examined = 0;  // records read and tested
  int32_t hits = 0;
  int32_t skipped = 0;  // records that could not be read; the run went on after them
  bool cancelled = false;
  bool stopped = false;  // the user stopped at a hit
};

SearchOutcome RunSearch(const SearchRun& run, SearchObserver& observer);

// The width of the progress bar for `count` steps of `total` over `width` pixels: full once
// the count reaches the total (also for a total of 0), otherwise rounded to the nearest pixel.
int32_t ProgressBarWidth(int32_t count, int32_t total, int32_t width);

}  // namespace kalvora
