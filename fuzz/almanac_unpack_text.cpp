// Packed texts: unpacking any bytes with any table stays within 255 characters, and every text
// the packer accepts unpacks to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/packed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalvora;
  UnpackTable table = DefaultUnpackTable();
  if (size >= table.size()) {
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char>(data[i]);
    data += table.size();
    size -= table.size();
  }
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text = UnpackText(bytes, table);
  if (text.size() > 255) std::abort();
  std::string packed;
  // Program texts hold at most 255 characters; longer ones are cut by the unpacking.
  if (bytes.size() <= 255 && PackText(bytes, table, packed) && UnpackText(packed, table) != bytes) std::abort();
  return 0;
}
