// Reading of the tab-separated source tables. A table X is X.tsv followed by every X-*.tsv (in
// the order of their names) of each source directory, the directories in the order given.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace kalvora::mkdata {

struct SourceRow {
  std::string file;
  int line = 0;
  std::vector<std::string> fields;  // one per column of the table, trimmed, UTF-8
};

struct SourceTable {
  std::string name;
  std::vector<std::string> columns;  // the columns every row has (optional ones filled empty)
  std::vector<SourceRow> rows;
  bool present = false;  // at least one file of the table was found

  int Column(const std::string& column) const;  // index, or -1
  const std::string& Field(const SourceRow& row, const std::string& column) const;
  SourcePlace Place(const SourceRow& row, const std::string& column) const;
};

// The files of table `name` in `dirs`, in reading order.
std::vector<std::filesystem::path> TableFiles(const std::vector<std::filesystem::path>& dirs, const std::string& name);

// Reads table `name`: its header must list `required` in this order, optionally followed by
// the leading part of `optional` (columns that may be left out of a file entirely).
SourceTable ReadSourceTable(const std::vector<std::filesystem::path>& dirs, const std::string& name,
                            const std::vector<std::string>& required, const std::vector<std::string>& optional,
                            Diagnostics& diag);

}  // namespace kalvora::mkdata
