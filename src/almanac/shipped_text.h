// Texts of the shipped data are stored packed and in the DOS code page; this turns one into
// program text with the unpack table of the data set in use.
#pragma once

#include <string>
#include <string_view>

#include "calendar/code_pages.h"
#include "calendar/packed_text.h"

namespace kalvora {

inline std::string ShippedText(std::string_view packed) {
  return UnpackMappedText(packed, CurrentUnpackTable(), OemToAnsiMap());
}

}  // namespace kalvora
