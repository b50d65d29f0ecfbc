#include "search/index_cursor.h"

#include "almanac/almanac_files.h"
#include "store/store.h"

namespace kalvora {

int32_t IndexCursor::Count() const {
  if (!file_) return 0;
  const int32_t n = UsedKeys(file_, index_);
  return StoreOk && n > 0 ? n : 0;
}

bool IndexCursor::Seek(std::string_view key) {
  if (!file_) return false;
  SeekKey(file_, index_, key, reference_, key_);
  return StoreOk;
}

bool IndexCursor::Next() {
  if (!file_) return false;
  NextKey(file_, index_, reference_, key_);
  return StoreOk;
}

bool IndexCursor::Reposition() {
  if (!file_) return false;
  int32_t ref = 0;
  std::string found;
  FindKeyAndRef(file_, index_, key_, reference_, 0, ref, found);
  return StoreOk;
}

bool IndexCursor::Read(std::string& bytes) const { return file_ && ReadStoredRecord(file_, reference_, bytes); }

}  // namespace kalvora
