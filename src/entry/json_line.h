// Reads one line of JSON as the export writes it: an object whose members are strings, whole
// numbers, true/false or arrays of strings. Anything else (nesting, fractions, a second object)
// is refused with a German reason; the reader never recurses and never allocates more than the
// line it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

struct JsonMember {
  enum class Kind { String, Number, Bool, Strings, Null };
  std::string name;  // UTF-8
  Kind kind = Kind::Null;
  std::string text;                  // String (UTF-8)
  int64_t number = 0;                // Number
  bool flag = false;                 // Bool
  std::vector<std::string> strings;  // Strings (UTF-8)
};

// False with the reason (UTF-8) when the line is not such an object.
bool ParseJsonLine(std::string_view line, std::vector<JsonMember>& members, std::string& reason);

}  // namespace kalvora
