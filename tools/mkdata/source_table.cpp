#include "source_table.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kalvora::mkdata {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

}  // namespace

int SourceTable::Column(const std::string& column) const {
  auto it = std::find(columns.begin(), columns.end(), column);
  return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

const std::string& SourceTable::Field(const SourceRow& row, const std::string& column) const {
  static const std::string empty;
  int i = Column(column);
  return i < 0 ? empty : row.fields[i];
}

SourcePlace SourceTable::Place(const SourceRow& row, const std::string& column) const {
  return {row.file, row.line, Column(column) + 1, column};
}

std::vector<fs::path> TableFiles(const std::vector<fs::path>& dirs, const std::string& name) {
  std::vector<fs::path> files;
  for (const fs::path& dir : dirs) {
    fs::path main = dir / (name + ".tsv");
    if (fs::is_regular_file(main)) files.push_back(main);
    std::vector<fs::path> parts;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::string file = entry.path().filename().string();
      if (entry.is_regular_file() && file.size() > name.size() + 5 &&
          file.compare(0, name.size() + 1, name + "-") == 0 && file.compare(file.size() - 4, 4, ".tsv") == 0)
        parts.push_back(entry.path());
    }
    std::sort(parts.begin(), parts.end());
    files.insert(files.end(), parts.begin(), parts.end());
  }
  return files;
}

SourceTable ReadSourceTable(const std::vector<fs::path>& dirs, const std::string& name,
                            const std::vector<std::string>& required, const std::vector<std::string>& optional,
                            Diagnostics& diag) {
  SourceTable table;
  table.name = name;
  table.columns = required;
  table.columns.insert(table.columns.end(), optional.begin(), optional.end());

  for (const fs::path& path : TableFiles(dirs, name)) {
    table.present = true;
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      diag.Error(file, "cannot be read");
      continue;
    }
    std::vector<int> map;  // file column -> table column
    std::string line;
    int number = 0;
    bool have_header = false;
    while (std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> fields = SplitTabs(line);
      if (!have_header) {
        have_header = true;
        size_t n = fields.size();
        bool good = n >= required.size() && n <= table.columns.size();
        for (size_t i = 0; good && i < n; ++i) good = Trim(fields[i]) == table.columns[i];
        if (!good) {
          std::string expected;
          for (const std::string& c : required) expected += (expected.empty() ? "" : " ") + c;
          diag.Error(
              SourcePlace{file, number, 0, {}}, "header must be: " + expected +
                                                    " (then optionally the columns of the "
                                                    "rest of: " +
                                                    [&] {
                                                      std::string o;
                                                      for (const std::string& c : optional)
                                                        o += (o.empty() ? "" : " ") + c;
                                                      return o.empty() ? std::string("none") : o;
                                                    }() +
                                                    ")");
          break;
        }
        for (size_t i = 0; i < n; ++i) map.push_back(static_cast<int>(i));
        continue;
      }
      if (fields.size() != map.size()) {
        diag.Error(SourcePlace{file, number, 0, {}},
                   "has " + std::to_string(fields.size()) + " fields, the header " + std::to_string(map.size()));
        continue;
      }
      SourceRow row{file, number, std::vector<std::string>(table.columns.size())};
      for (size_t i = 0; i < fields.size(); ++i) row.fields[map[i]] = Trim(fields[i]);
      table.rows.push_back(std::move(row));
    }
    if (!have_header) diag.Error(file, "has no header line");
  }
  return table;
}

}  // namespace kalvora::mkdata
