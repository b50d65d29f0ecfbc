// Stored almanac and user records: any bytes unpack or are refused, the key builders cope, and
// every record that unpacks packs to a form that unpacks to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "almanac/almanac_keys.h"
#include "almanac/almanac_records.h"
#include "almanac/media_index.h"
#include "almanac/user_records.h"

namespace {

template <typename Record, typename Unpack, typename Pack>
void RoundTrip(const std::string& bytes, Unpack unpack, Pack pack) {
  Record r;
  if (!unpack(bytes, r)) return;
  std::string again = pack(r);
  Record r2;
  if (!unpack(again, r2) || pack(r2) != again) std::abort();
}

void OneInput(const std::string& bytes) {
  using namespace kalvora;
  for (int i = 0; i <= 5; ++i) {
    PersonKey(bytes, i);
    EventKey(bytes, i);
    NameKey(bytes, i);
    HolidayKey(bytes, i);
    EntryKey(bytes, i);
    SelectionCodeRecordKey(bytes, i);
    PrintPersonKey(bytes, i);
  }
  RoundTrip<PersonRecord>(bytes, UnpackPerson, PackPerson);
  RoundTrip<EventRecord>(bytes, UnpackEvent, PackEvent);
  RoundTrip<NameRecord>(bytes, UnpackName, PackName);
  RoundTrip<HolidayRecord>(bytes, UnpackHoliday, PackHoliday);
  RoundTrip<PersonalEntry>(bytes, UnpackEntry, PackEntry);
  RoundTrip<SelectionCodeRecord>(bytes, UnpackSelectionCode, PackSelectionCode);
  RoundTrip<PrintPerson>(bytes, UnpackPrintPerson, PackPrintPerson);
  RoundTrip<MediaIndexEntry>(bytes, UnpackMediaIndexEntry, PackMediaIndexEntry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  OneInput(bytes);
  // The same bytes as the field area behind a valid in-use mark and length word, so that the
  // field readers see them too.
  if (size <= 60000) {
    std::string framed(4, '\0');
    framed.push_back(static_cast<char>((size + 2) & 0xFF));
    framed.push_back(static_cast<char>((size + 2) >> 8));
    OneInput(framed + bytes);
  }
  return 0;
}
