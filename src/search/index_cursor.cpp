#include "search/index_cursor.h"

#include "almanac/almanac_files.h"
#include <algorithm>

#include "store/store.h"

namespace kalvora {

int32_t IndexCursor::Count() const {
  int32_t n = 0;
  if (!store_ || !file_ || !store_->UsedKeys(file_, index_, n).ok()) return 0;
  return n > 0 ? n : 0;
}

bool IndexCursor::Seek(std::string_view key) {
  return store_ && file_ && store_->SeekKey(file_, index_, key, reference_, key_).ok();
}

bool IndexCursor::Next() { return store_ && file_ && store_->NextKey(file_, index_, reference_, key_).ok(); }

bool IndexCursor::Reposition() {
  int32_t ref = 0;
  std::string found;
  return store_ && file_ && store_->FindKeyAndRef(file_, index_, key_, reference_, 0, ref, found).ok();
}

bool IndexCursor::Read(std::string& bytes) {
  if (!store_ || !file_) return false;
  // One buffer of the largest record for the whole walk: clearing 64 KiB for every record
  // would cost more than reading and testing it.
  if (buffer_.empty()) buffer_.resize(kMaxVarRecordLength);
  size_t length = 0;
  if (!store_->GetVarRecord(file_, reference_, buffer_, length).ok()) return false;
  bytes.assign(reinterpret_cast<const char*>(buffer_.data()), std::min(length, buffer_.size()));
  return true;
}

}  // namespace kalvora
