// The keyed operations of an index, with their entry checks and codes.

#include "store/btree.h"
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
void MissAs(uint16_t code) {
  if (StoreError == 0 || (StoreError >= 10200 && StoreError <= 10299)) Fail(code);
}

bool Duplicates(FileBlock* fb, int index) { return fb->index[index - 1].header.duplicates != 0; }

}  // namespace

void AddKey(FileBlock* fb, int index, std::string_view key, int32_t reference) {
  if (!EnterIndex(fb, index)) return;
  IndexDescriptor& d = fb->index[index - 1];
  if (key.size() > static_cast<size_t>(d.keyLength)) {
    Fail(store_code::kKeyTooLong);
    return;
  }
  d.cursor.valid = false;
  InsertKey(fb, index, SearchKey{key, reference});
}

void DeleteKey(FileBlock* fb, int index, std::string_view key, int32_t reference) {
  if (!EnterIndex(fb, index)) return;
  // No entry holds a key longer than K; cutting it would delete another entry.
  if (key.size() > static_cast<size_t>(fb->index[index - 1].keyLength)) {
    Fail(store_code::kDeleteNotFound);
    return;
  }
  fb->index[index - 1].cursor.valid = false;
  RemoveKey(fb, index, SearchKey{key, reference});
}

int32_t FindKey(FileBlock* fb, int index, std::string_view key) {
  if (!EnterIndex(fb, index)) return 0;
  const std::string_view k = Cut(key);
  bool hit = false;
  if (!PositionedSearch(fb, index, SearchKey{k, 0}, hit)) return 0;
  IndexEntry e;
  if (hit) {
    if (!CurrentEntry(fb, index, e)) return 0;
    return e.reference;
  }
  if (!Duplicates(fb, index)) {
    Fail(store_code::kKeyNotFound);
    return 0;
  }
  // Reference 0 sorts before every real reference of the key: the first entry
  // with this key, if any, is the next one.
  if (!NextStep(fb, index, e)) {
    MissAs(store_code::kKeyNotFound);
    return 0;
  }
  if (e.Key() != k) {
    Fail(store_code::kKeyNotFound);
    return 0;
  }
  return e.reference;
}

void SeekKey(FileBlock* fb, int index, std::string_view key, int32_t& reference, std::string& found) {
  if (!EnterIndex(fb, index)) return;
  bool hit = false;
  IndexEntry e;
  if (!PositionedSearch(fb, index, SearchKey{Cut(key), 0}, hit)) return;
  const bool ok = hit ? CurrentEntry(fb, index, e) : NextStep(fb, index, e);
  if (!ok) {
    MissAs(store_code::kSeekNotFound);
    return;
  }
  Deliver(e, reference, found);
}

void FindKeyAndRef(FileBlock* fb, int index, std::string_view key, int32_t reference, int direction,
                   int32_t& foundReference, std::string& foundKey) {
  if (!EnterIndex(fb, index)) return;
  bool hit = false;
  IndexEntry e;
  if (!PositionedSearch(fb, index, SearchKey{Cut(key), reference}, hit)) return;
  bool ok = false;
  if (hit) {
    ok = CurrentEntry(fb, index, e);
  } else if (direction > 0) {
    ok = NextStep(fb, index, e);
  } else if (direction < 0) {
    if (fb->index[index - 1].cursor.levels == 0) {
      Fail(store_code::kStartOfIndex);
      return;
    }
    ok = CurrentEntry(fb, index, e);
  } else {
    Fail(store_code::kKeyAndRefNotFound);
    return;
  }
  if (ok) Deliver(e, foundReference, foundKey);
}

void NextKey(FileBlock* fb, int index, int32_t& reference, std::string& key) {
  if (!EnterIndex(fb, index)) return;
  IndexCursor& c = fb->index[index - 1].cursor;
  if (!c.valid) {
    bool hit = false;
    if (!PositionedSearch(fb, index, SearchKey{Cut(key), reference}, hit)) return;
  }
  IndexEntry e;
  if (NextStep(fb, index, e)) Deliver(e, reference, key);
}

void PrevKey(FileBlock* fb, int index, int32_t& reference, std::string& key) {
  if (!EnterIndex(fb, index)) return;
  IndexCursor& c = fb->index[index - 1].cursor;
  IndexEntry e;
  if (!c.valid) {
    bool hit = false;
    if (!PositionedSearch(fb, index, SearchKey{Cut(key), reference}, hit)) return;
    if (!hit) {
      // The caller's entry is gone: the entry before its place is the answer.
      if (c.levels == 0) {
        Fail(store_code::kStartOfIndex);
        return;
      }
      if (CurrentEntry(fb, index, e)) Deliver(e, reference, key);
      return;
    }
  }
  if (PrevStep(fb, index, e)) Deliver(e, reference, key);
}

void ClearKey(FileBlock* fb, int index) {
  if (!EnterIndex(fb, index)) return;
  fb->index[index - 1].cursor.Reset();
}

int32_t UsedKeys(FileBlock* fb, int index) {
  if (!EnterIndex(fb, index)) return 0;
  return fb->index[index - 1].header.keyCount;
}

}  // namespace kalvora
