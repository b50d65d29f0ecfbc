// The four shipped record-store files (persons, events, names, holidays) together with the
// plain tables: opened at start in a fixed order, each file block that cannot be opened
// rebuilt first, and the lookups of one calendar day.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "almanac/almanac_file_layout.h"
#include "almanac/data_stock_counts.h"
#include "almanac/almanac_records.h"
#include "almanac/text_tables.h"
#include "store/rebuild.h"
#include "store/store.h"

namespace kalvora {

// Receives the progress of an index rebuild (the dialog that shows it lives in the ui).
class RebuildObserver {
 public:
  virtual ~RebuildObserver() = default;
  virtual void Begin(const std::string& display_name) { (void)display_name; }
  virtual void Progress(RebuildPhase phase, int32_t count, bool final) { (void)phase, (void)count, (void) final; }
  virtual void ProcessMessages() {}
  virtual void End() {}
};

// What opening one file came to.
struct FileOpening {
  Status status;              // ok, or why the file stays closed
  bool rebuilt = false;       // its indexes had to be built anew
  bool indexExisted = false;  // ... though it had them: a repair, not the first start
  bool readOnly = false;      // open for reading only (a data directory without write access)
  int32_t dropped = 0;        // records the rebuild could not read (written to the message file)
};

// Opens a file block and checks it; when it is damaged (or was not closed properly), rebuilds
// it with the file's keys and opens it again. A file that is in use or cannot be read is not
// rebuilt. Returns the open file block, or nullptr; `opening` (when given) tells what happened.
// With `verifyKeys` every key is also checked against its record (for small files).
FileBlock* OpenOrRebuild(StoreSession& store, const std::string& data_dir, const AlmanacFileLayout& layout,
                         RebuildObserver* observer, OpenMode mode, FileOpening* opening = nullptr,
                         bool verifyKeys = false);

// A record read from a file together with its record number.
template <typename Record>
struct StoredEntry {
  int32_t reference = 0;
  Record record;
};

class AlmanacFiles {
 public:
  ~AlmanacFiles() { Close(); }

  // The store must be started and outlive the files. Loads the data set's unpack table, then
  // opens persons, the place, profession and nationality tables, events, names, holidays and
  // the sayings. False when any of them stays closed; the others are usable.
  bool Open(StoreSession& store, const std::string& data_dir, RebuildObserver* observer = nullptr);
  void Close();

  FileBlock* persons() const { return persons_; }
  FileBlock* events() const { return events_; }
  FileBlock* names() const { return names_; }
  FileBlock* holidays() const { return holidays_; }
  const TextTables& tables() const { return tables_; }

  // Entries of one calendar day, the latest year first. A record that cannot be read ends the
  // list there; `status` (when given) then says why (10415 damaged, 10445 a file that stayed
  // closed), else it is ok.
  std::vector<StoredEntry<PersonRecord>> PersonsOfDay(int month, int day, bool death_days,
                                                      Status* status = nullptr) const;
  std::vector<StoredEntry<EventRecord>> EventsOfDay(int month, int day, Status* status = nullptr) const;
  std::vector<StoredEntry<NameRecord>> NamePatronsOfDay(int month, int day, Status* status = nullptr) const;
  // Events of one month of one year in date order, the day-less ones of the month first.
  std::vector<StoredEntry<EventRecord>> EventsOfMonth(int year, int month, Status* status = nullptr) const;
  // Every name-day record in the order of the days of the year.
  std::vector<StoredEntry<NameRecord>> AllNameDays(Status* status = nullptr) const;
  // Holidays that may fall on the day: the fixed ones of that date, every n-th-weekday rule of
  // that month and every rule of types 3 to 5; the caller tests the rules against the year.
  std::vector<StoredEntry<HolidayRecord>> HolidayCandidates(int month, int day, Status* status = nullptr) const;

  // The holidays of a day are mostly fixed dates; the rules whose day changes from year to year
  // (types 2 to 5: the n-th weekday of a month, a weekday after a date, Easter, the full moon)
  // are some hundreds, read once and kept as their rule bytes, so that a day reads only the
  // records whose rule falls on it.
  struct MovableHolidayRule {
    int32_t reference = 0;
    uint8_t ruleType = 0;
    std::string rule;
    // Of an Easter rule (type 4), its distance from Easter Sunday in days, so that a day tests
    // its five hundred Easter rules by one comparison each.
    int easterDistance = 0;
  };
  // In the index's order, types 2, 3, 4 and 5 one after the other. A rule that cannot be read
  // is left out and `status` (when given) says why.
  const std::vector<MovableHolidayRule>& MovableHolidayRules(Status* status = nullptr) const;
  // The holidays with the fixed date month/day, in the index's order.
  std::vector<StoredEntry<HolidayRecord>> FixedDateHolidays(int month, int day, Status* status = nullptr) const;

  // Reading one record by its number; false when unreadable or damaged (`status` says which).
  bool ReadPerson(int32_t reference, PersonRecord& out, Status* status = nullptr) const;
  bool ReadEvent(int32_t reference, EventRecord& out, Status* status = nullptr) const;
  bool ReadName(int32_t reference, NameRecord& out, Status* status = nullptr) const;
  bool ReadHoliday(int32_t reference, HolidayRecord& out, Status* status = nullptr) const;

  // Print exclusion marks, written back in place.
  bool SetPersonNoPrint(int32_t reference, bool death_list, bool excluded);
  bool SetEventNoPrint(int32_t reference, bool excluded);
  bool SetNameNoPrint(int32_t reference, bool excluded);
  bool SetHolidayNoPrint(int32_t reference, bool excluded);

  DataStockCounts Counts() const;

  // The session the files were opened in (nullptr while closed).
  StoreSession* store() const { return store_; }
  // What opening persons, events, names and holidays came to, in that order.
  const std::array<FileOpening, 4>& Openings() const { return openings_; }
  // The data set's table for unpacking texts (record 0 of Kalvora0.Dat) is missing or
  // damaged: nothing is opened, since every text would come out garbled.
  bool UnpackTableDamaged() const { return unpackTableDamaged_; }

 private:
  std::array<FileOpening, 4> openings_{};
  bool unpackTableDamaged_ = false;
  StoreSession* store_ = nullptr;
  FileBlock* persons_ = nullptr;
  FileBlock* events_ = nullptr;
  FileBlock* names_ = nullptr;
  FileBlock* holidays_ = nullptr;
  TextTables tables_;
  mutable std::vector<MovableHolidayRule> movableRules_;
  mutable bool movableRulesRead_ = false;
  mutable Status movableRulesStatus_;
};

// The stored bytes of a variable record.
Status ReadStoredRecord(StoreSession& store, FileBlock* fb, int32_t reference, std::string& bytes);
// The same without a copy: `bytes` lies in a buffer of the thread that the next read reuses.
Status ReadStoredBytes(StoreSession& store, FileBlock* fb, int32_t reference, std::string_view& bytes);

}  // namespace kalvora
