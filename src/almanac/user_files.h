// The user's own record-store files: diary entries (KW_PersD), selection codes (KW_SelCd) and
// persons for the print-outs (KW_Namen). Every change is flushed at once, so that a crash
// never leaves a file that has to be rebuilt on the next start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/almanac_files.h"
#include "almanac/user_records.h"
#include "store/store.h"

namespace kalvora {

const AlmanacFileLayout& EntryFileLayout();
const AlmanacFileLayout& SelectionCodeFileLayout();
const AlmanacFileLayout& PrintPersonFileLayout();

class UserFiles {
 public:
  ~UserFiles() { Close(); }

  // Opens the three files in the session, which must outlive them. A file whose data file is
  // missing is created empty; one that exists but cannot be opened (not closed properly, index
  // lost) is rebuilt from its data and never replaced by an empty one. False when a file stays
  // closed.
  bool Open(StoreSession& store, const std::string& data_dir, RebuildObserver* observer = nullptr);
  void Close();

  FileBlock* entries() const { return entries_; }
  FileBlock* codes() const { return codes_; }
  FileBlock* print_persons() const { return persons_; }
  // The session the files were opened in (nullptr while closed).
  StoreSession* store() const { return store_; }

  // Reads, stores and deletes give the store's status in `status` when asked, so that a caller
  // can tell the user why one failed (10200: no such record).
  // Diary entries by number.
  int32_t NextEntryNumber() const;
  bool ReadEntry(int32_t number, PersonalEntry& out, Status* status = nullptr) const;
  // The diary entries of one day of the year, of every year, the latest year first. A damaged
  // record ends the walk: the entries before it are still shown.
  std::vector<PersonalEntry> EntriesOfDay(int month, int day, Status* status = nullptr) const;
  // The diary entries from one date to another, both included, in date order. A damaged
  // record ends the walk, and `status` tells why it ended before `to`.
  std::vector<PersonalEntry> EntriesBetween(const DateKey& from, const DateKey& to, Status* status = nullptr) const;
  // Adds the entry or replaces the one with its number; false on a store failure.
  bool StoreEntry(const PersonalEntry& entry, bool& added, Status* status = nullptr);
  bool DeleteEntry(int32_t number, Status* status = nullptr);

  // Selection codes by code (compared folded: "äb" and "AB" are the same code).
  bool ReadSelectionCode(const std::string& code, SelectionCodeRecord& out, Status* status = nullptr) const;
  bool StoreSelectionCode(const SelectionCodeRecord& record, bool& added, Status* status = nullptr);
  bool DeleteSelectionCode(const std::string& code, Status* status = nullptr);

  // Persons for the print-outs by number.
  int32_t NextPrintPersonNumber() const;
  bool ReadPrintPerson(int32_t number, PrintPerson& out, Status* status = nullptr) const;
  bool StorePrintPerson(const PrintPerson& person, bool& added, Status* status = nullptr);
  bool DeletePrintPerson(int32_t number, Status* status = nullptr);

  // What opening the diary, the selection codes and the print persons came to, in that order.
  const std::array<FileOpening, 3>& Openings() const { return openings_; }

 private:
  std::array<FileOpening, 3> openings_{};
  StoreSession* store_ = nullptr;
  FileBlock* entries_ = nullptr;
  FileBlock* codes_ = nullptr;
  FileBlock* persons_ = nullptr;
};

}  // namespace kalvora
