#pragma once

#include <string>

namespace kalvora {

// The text of a string-table entry in Windows-1252, at most 255 characters; empty when
// the number has no entry (a popup menu, for example).
std::string LoadString(int number);

}  // namespace kalvora
