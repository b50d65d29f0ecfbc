// The layout of each record-store file the almanac uses: name, indexes and key builder.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/store.h"

namespace kalvora {

// What the program knows about one file of the record store.
struct AlmanacFileLayout {
  const char* base_name;     // "Kalvora1"
  const char* display_name;  // shown while its indexes are built
  int index_count;
  std::vector<std::pair<int, bool>> keys;  // key length, duplicates allowed
  std::string (*key_builder)(std::string_view stored, int index);
  // Every index's key from one unpacking, for the rebuild; without it key_builder is asked per index.
  std::vector<std::string> (*all_keys)(std::string_view stored) = nullptr;

  KeyDescriptors Descriptors() const;
};

const AlmanacFileLayout& PersonFileLayout();
const AlmanacFileLayout& EventFileLayout();
const AlmanacFileLayout& NameFileLayout();
const AlmanacFileLayout& HolidayFileLayout();

}  // namespace kalvora
