// The walk of a day (or a range) through one index of a record file, shared by the almanac
// and the user's files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_files.h"

namespace kalvora {

// Walks index `index` from the first key >= `from` while `same(found key)` holds and the
// record unpacks and `belongs` to the day. The end of the index is the normal end of a day;
// a record that cannot be read ends the walk, and `status` tells why.
template <typename Record, typename Unpack, typename Same, typename Belongs>
std::vector<StoredEntry<Record>> WalkIndex(StoreSession* store, FileBlock* fb, int index, const std::string& from,
                                           Unpack unpack, Same same, Belongs belongs, Status* status) {
  std::vector<StoredEntry<Record>> out;
  out.reserve(32);  // a day's entries, without moving the records about as the list grows
  if (status) *status = Status::Ok();
  if (!store || !fb) {
    if (status) *status = store::Fail(store_code::kInvalidFileBlock);  // a file that stayed closed
    return out;
  }
  int32_t ref = 0;
  std::string key;
  std::string_view bytes;
  Status s = store->SeekKey(fb, index, from, ref, key);
  while (s.ok() && same(key)) {
    // Unpacked in its place in the list, and taken off again when it does not belong there.
    StoredEntry<Record>& e = out.emplace_back();
    e.reference = ref;
    if (s = ReadStoredBytes(*store, fb, ref, bytes); !s.ok()) {
      out.pop_back();
      break;
    }
    if (!unpack(bytes, e.record)) {
      out.pop_back();
      s = store::Fail(store_code::kDamagedVarRecord);
      break;
    }
    if (!belongs(e.record)) {
      out.pop_back();
      break;
    }
    s = store->NextKey(fb, index, ref, key);
  }
  if (!s.ok() && !s.Is(store_code::kEndOfIndex) && !s.Is(store_code::kSeekNotFound) && status) *status = s;
  return out;
}

}  // namespace kalvora
