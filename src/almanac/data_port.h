// The data files of a run as every window and dialog sees them. A port: the program's shell
// opens the files in their fixed order and hands this interface on; a window never knows the
// class that opened them. This default has no files and counts nothing (a run without a
// usable data directory, and tests).
#pragma once

#include <string>

#include "almanac/data_stock_counts.h"

namespace kalvora {

class AlmanacFiles;
class TextTables;
class UserFiles;

class DataPort {
 public:
  virtual ~DataPort() = default;
  // Opened at set-up, closed at shut-down; closing twice is harmless.
  virtual void OpenAll() {}
  virtual void CloseAll() {}
  virtual DataStockCounts Counts() const { return {}; }
  // The open files; null while a file is closed.
  virtual const AlmanacFiles* AlmanacIfOpen() const { return nullptr; }
  virtual const UserFiles* UserFilesIfOpen() const { return nullptr; }
  // The user's files for a change (entry, selection codes, print persons); null while closed.
  virtual UserFiles* UserFilesForChange() { return nullptr; }
  // The almanac for a change of its print marks; null while closed.
  virtual AlmanacFiles* AlmanacForChange() { return nullptr; }
  // Where the multimedia containers lie; empty when there is none.
  virtual std::string Directory() const { return {}; }
  // The plain tables (sayings among them) while the files are open, else null.
  virtual const TextTables* Tables() const { return nullptr; }
};

}  // namespace kalvora
