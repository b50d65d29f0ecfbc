// The keyed operations of an index, with their entry checks and codes.

#include "store/btree.h"
#include "store/file_block.h"
#include "store/status.h"

namespace kalvora {

using namespace store;

namespace {

// Key arguments are strings of at most 30 bytes, as the indexes hold them.
std::string_view Cut(std::string_view key) { return key.substr(0, std::min<size_t>(key.size(), kMaxKeyLength)); }

void Deliver(const IndexEntry& e, int32_t& reference, std::string& key) {
  reference = e.reference;
  key.assign(e.Key());
}

// A miss of the search or of the step after it becomes the operation's own
// code; file errors and damage pass through.
Status MissAs(Status s, uint16_t code) {
  if (s.code() >= 10200 && s.code() <= 10299) return Fail(code);
  return s;
}

bool Duplicates(FileBlock* fb, int index) { return fb->index[index - 1].header.duplicates != 0; }

}  // namespace

Status StoreSession::AddKey(FileBlock* fb, int index, std::string_view key, int32_t reference) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  IndexDescriptor& d = fb->index[index - 1];
  if (key.size() > static_cast<size_t>(d.keyLength)) return Fail(store_code::kKeyTooLong);
  d.cursor.valid = false;
  return Change(fb, [&] { return InsertKey(fb, index, SearchKey{key, reference}); });
}

Status StoreSession::DeleteKey(FileBlock* fb, int index, std::string_view key, int32_t reference) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  // No entry holds a key longer than K; cutting it would delete another entry.
  if (key.size() > static_cast<size_t>(fb->index[index - 1].keyLength)) return Fail(store_code::kDeleteNotFound);
  fb->index[index - 1].cursor.valid = false;
  return Change(fb, [&] { return RemoveKey(fb, index, SearchKey{key, reference}); });
}

Status StoreSession::FindKey(FileBlock* fb, int index, std::string_view key, int32_t& reference) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  const std::string_view k = Cut(key);
  bool hit = false;
  STORE_RETURN_IF_ERROR(PositionedSearch(fb, index, SearchKey{k, 0}, hit));
  IndexEntry e;
  if (hit) {
    STORE_RETURN_IF_ERROR(CurrentEntry(fb, index, e));
    reference = e.reference;
    return Status::Ok();
  }
  if (!Duplicates(fb, index)) return Fail(store_code::kKeyNotFound);
  // Reference 0 sorts before every real reference of the key: the first entry
  // with this key, if any, is the next one.
  if (Status s = NextStep(fb, index, e); !s.ok()) return MissAs(s, store_code::kKeyNotFound);
  if (e.Key() != k) return Fail(store_code::kKeyNotFound);
  reference = e.reference;
  return Status::Ok();
}

Status StoreSession::SeekKey(FileBlock* fb, int index, std::string_view key, int32_t& reference, std::string& found) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  bool hit = false;
  IndexEntry e;
  STORE_RETURN_IF_ERROR(PositionedSearch(fb, index, SearchKey{Cut(key), 0}, hit));
  const Status s = hit ? CurrentEntry(fb, index, e) : NextStep(fb, index, e);
  if (!s.ok()) return MissAs(s, store_code::kSeekNotFound);
  Deliver(e, reference, found);
  return Status::Ok();
}

Status StoreSession::FindKeyAndRef(FileBlock* fb, int index, std::string_view key, int32_t reference, int direction,
                                   int32_t& foundReference, std::string& foundKey) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  bool hit = false;
  IndexEntry e;
  STORE_RETURN_IF_ERROR(PositionedSearch(fb, index, SearchKey{Cut(key), reference}, hit));
  if (hit) {
    STORE_RETURN_IF_ERROR(CurrentEntry(fb, index, e));
  } else if (direction > 0) {
    STORE_RETURN_IF_ERROR(NextStep(fb, index, e));
  } else if (direction < 0) {
    if (fb->index[index - 1].cursor.levels == 0) return Fail(store_code::kStartOfIndex);
    STORE_RETURN_IF_ERROR(CurrentEntry(fb, index, e));
  } else {
    return Fail(store_code::kKeyAndRefNotFound);
  }
  Deliver(e, foundReference, foundKey);
  return Status::Ok();
}

Status StoreSession::NextKey(FileBlock* fb, int index, int32_t& reference, std::string& key) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  IndexCursor& c = fb->index[index - 1].cursor;
  if (!c.valid) {
    bool hit = false;
    STORE_RETURN_IF_ERROR(PositionedSearch(fb, index, SearchKey{Cut(key), reference}, hit));
  }
  IndexEntry e;
  STORE_RETURN_IF_ERROR(NextStep(fb, index, e));
  Deliver(e, reference, key);
  return Status::Ok();
}

Status StoreSession::PrevKey(FileBlock* fb, int index, int32_t& reference, std::string& key) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  IndexCursor& c = fb->index[index - 1].cursor;
  IndexEntry e;
  if (!c.valid) {
    bool hit = false;
    STORE_RETURN_IF_ERROR(PositionedSearch(fb, index, SearchKey{Cut(key), reference}, hit));
    if (!hit) {
      // The caller's entry is gone: the entry before its place is the answer.
      if (c.levels == 0) return Fail(store_code::kStartOfIndex);
      STORE_RETURN_IF_ERROR(CurrentEntry(fb, index, e));
      Deliver(e, reference, key);
      return Status::Ok();
    }
  }
  STORE_RETURN_IF_ERROR(PrevStep(fb, index, e));
  Deliver(e, reference, key);
  return Status::Ok();
}

Status StoreSession::ClearKey(FileBlock* fb, int index) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  fb->index[index - 1].cursor.Reset();
  return Status::Ok();
}

Status StoreSession::UsedKeys(FileBlock* fb, int index, int32_t& count) {
  STORE_RETURN_IF_ERROR(state_->EnterIndex(fb, index));
  count = fb->index[index - 1].header.keyCount;
  return Status::Ok();
}

}  // namespace kalvora
