// Error collection of the data compiler: every message names file, line and column, all
// errors of a run are reported together, and nothing is written when there is one.
#pragma once

#include <string>
#include <vector>

namespace kalvora::mkdata {

// Where a field came from: file, 1-based line, 1-based column (field number) and its name.
struct SourcePlace {
  std::string file;
  int line = 0;
  int column = 0;
  std::string column_name;
};

class Diagnostics {
 public:
  void Error(const SourcePlace& where, const std::string& message);
  void Error(const std::string& file, const std::string& message);
  bool failed() const { return !messages_.empty(); }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

}  // namespace kalvora::mkdata
