// How many entries of each kind the open almanac holds: the numbers of the data-stock dialog.
#pragma once

#include <cstdint>

namespace kalvora {

struct DataStockCounts {
  int32_t persons = 0;
  int32_t events = 0;
  int32_t name_patrons = 0;
  int32_t name_forms = 0;
  int32_t holidays = 0;
  int32_t sayings = 0;
};

}  // namespace kalvora
