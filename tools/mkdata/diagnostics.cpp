#include "diagnostics.h"

namespace kalvora::mkdata {

void Diagnostics::Error(const SourcePlace& where, const std::string& message) {
  std::string text = where.file + ":" + std::to_string(where.line);
  if (where.column > 0) text += ":" + std::to_string(where.column);
  text += ": ";
  if (!where.column_name.empty()) text += "column '" + where.column_name + "': ";
  messages_.push_back(text + message);
}

void Diagnostics::Error(const std::string& file, const std::string& message) {
  messages_.push_back(file + ": " + message);
}

}  // namespace kalvora::mkdata
