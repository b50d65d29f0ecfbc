#include "unpack_table_choice.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kalvora::mkdata {

UnpackTable ChooseUnpackTable(const std::vector<const std::string*>& texts) {
  std::array<uint64_t, 256> count{};
  std::array<bool, 256> ends{};
  for (const std::string* t : texts) {
    for (unsigned char c : *t) ++count[c];
    if (!t->empty()) ends[static_cast<unsigned char>(t->back())] = true;
  }
  std::array<int, 256> order;
  for (int i = 0; i < 256; ++i) order[i] = i;
  // Characters of the texts first, by falling frequency; then every other code, ascending.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return count[a] > count[b]; });

  UnpackTable table{};
  std::array<bool, 256> used{};
  int filler = -1;
  for (int c : order) {
    // Code 0 never occurs in a text, but as a filler it must still be no text's last character.
    if (!ends[c]) {
      filler = c;
      break;
    }
  }
  table[0] = static_cast<char>(filler);
  used[filler] = true;
  size_t next = 1;
  for (int c : order) {
    if (next == table.size()) break;
    if (used[c]) continue;
    table[next++] = static_cast<char>(c);
    used[c] = true;
  }
  return table;
}

}  // namespace kalvora::mkdata
