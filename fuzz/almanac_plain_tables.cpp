// The plain tables: a damaged table file gives texts of bounded length or nothing, and the
// saying split and the unpack-table record cope with any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "almanac/shipped_text.h"
#include "almanac/text_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalvora;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t sizes[] = {kSayingRecordSize, kNationalityRecordSize, kProfessionRecordSize, kPlaceRecordSize};
  for (size_t record_size : sizes) {
    PlainTable table;
    table.Assign(bytes, record_size);
    std::string packed, record;
    for (size_t i = 0; i < table.record_count() + 2; ++i) {
      if (table.Text(i, record_size, packed) && packed.size() >= record_size) std::abort();
      if (table.Record(i, record) && record.size() != record_size) std::abort();
      if (ShippedText(packed).size() > 255) std::abort();
    }
  }
  UnpackTable t{};
  ReadUnpackTableRecord(bytes, t);
  SplitSayingResult s = SplitSaying(bytes);
  if (s.saying.size() > 255 || s.source.size() > 255) std::abort();
  return 0;
}
