// Choice of the unpack table of a data set: the 15 characters that occur most often in all of
// its packed texts, so that they take half a byte each.
#pragma once

#include <string>
#include <vector>

#include "calendar/packed_text.h"

namespace kalvora::mkdata {

// Entry 0 is also the filler of a half-used last byte, which unpacking drops when it ends the
// text; it is therefore the most frequent character that ends none of the texts. The others
// follow by frequency. Ties go to the lower character code, so the choice is reproducible.
UnpackTable ChooseUnpackTable(const std::vector<const std::string*>& texts);

}  // namespace kalvora::mkdata
