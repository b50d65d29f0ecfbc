// The data files of a run, opened at start in a fixed order and closed at the end in the
// same order: the record store, the persons, the place, profession and nationality tables,
// the events, names and holidays, the sayings and the user's three files. An almanac file
// whose indexes cannot be opened is rebuilt first, which the observer shows; a file that
// stays closed leaves its kind of entries empty and the program goes on.
#pragma once

#include <string>
#include <vector>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "almanac/data_port.h"

namespace kalvora {

class DataFiles final : public DataPort {
 public:
  explicit DataFiles(std::string directory) : directory_(std::move(directory)) {}
  ~DataFiles() override { CloseAll(); }

  // Shows each rebuild; may be null (the command line rebuilds without showing it).
  void SetRebuildObserver(RebuildObserver* observer) { observer_ = observer; }

  void OpenAll() override;
  void CloseAll() override;
  DataStockCounts Counts() const override;

  bool IsOpen() const { return open_; }
  // After OpenAll: one German line (Windows-1252) per file that could not be opened or had
  // to be repaired, with what the user can do; empty when all is well.
  // to be repaired, with what the user can do; empty when all is well. Without `almanac`
  // only the user's files are looked at.
  std::vector<std::string> ProblemLines(bool almanac = true) const;
  const AlmanacFiles& Almanac() const { return almanac_; }
  AlmanacFiles& Almanac() { return almanac_; }
  UserFiles& User() { return user_; }
  // The store session the files live in; whoever needs the store directly gets it here.
  StoreSession& Store() { return store_; }
  const TextTables* Tables() const override { return open_ ? &almanac_.tables() : nullptr; }
  const AlmanacFiles* AlmanacIfOpen() const override { return open_ ? &almanac_ : nullptr; }
  const UserFiles* UserFilesIfOpen() const override { return open_ ? &user_ : nullptr; }
  UserFiles* UserFilesForChange() override { return open_ ? &user_ : nullptr; }
  AlmanacFiles* AlmanacForChange() override { return open_ ? &almanac_ : nullptr; }
  std::string Directory() const override { return directory_; }

 private:
  std::string directory_;
  RebuildObserver* observer_ = nullptr;
  // Declared before the files: it closes after them.
  StoreSession store_;
  AlmanacFiles almanac_;
  UserFiles user_;
  bool open_ = false;
};

}  // namespace kalvora
