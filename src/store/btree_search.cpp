// Searching an index and stepping its cursor.

#include <algorithm>
#include <cstring>

#include "store/btree.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora::store {

int CompareKeys(const SearchKey& s, const IndexEntry& e, bool duplicates) {
  const size_t n = std::min(s.key.size(), static_cast<size_t>(e.length));
  const int c = n == 0 ? 0 : std::memcmp(s.key.data(), e.key, n);
  if (c != 0) return c;
  if (s.key.size() != e.length) return s.key.size() < e.length ? -1 : 1;
  if (!duplicates || s.reference == e.reference) return 0;
  return s.reference < e.reference ? -1 : 1;
}

bool SearchPage(const IndexPage& page, const SearchKey& s, bool duplicates, int& position) {
  int l = 1;
  int r = page.count;
  int k = 0;
  while (l <= r) {
    k = (l + r) / 2;
    const int c = CompareKeys(s, page.entry[k], duplicates);
    if (c <= 0) r = k - 1;
    if (c >= 0) l = k + 1;
  }
  if (l - r == 2) {
    position = k;
    return true;
  }
  position = r;
  return false;
}

namespace {

bool Duplicates(const FileBlock* fb, int index) { return fb->index[index - 1].header.duplicates != 0; }

// The cursor path cannot go deeper than 8 levels; a deeper tree can only be a
// loop of child links in a damaged file.
Status Push(IndexCursor& c, int32_t page, int position) {
  if (c.levels >= kMaxDepth) return Fail(store_code::kDamagedChain);
  c.path[static_cast<size_t>(c.levels)] = {page, position};
  c.levels += 1;
  return Status::Ok();
}

// The page of the cursor's top level, checked against its position.
const IndexPage* TopPage(FileBlock* fb, int index, const IndexCursor& c, Status& status) {
  const CursorLevel& top = c.path[static_cast<size_t>(c.levels - 1)];
  const IndexPage* p = PeekPage(fb, index, top.page, status);
  if (p != nullptr && top.position > p->count) {
    status = Fail(store_code::kDamagedChain);
    return nullptr;
  }
  return p;
}

// A failed step leaves the cursor to be found again from the caller's entry.
Status Invalidate(IndexCursor& c, Status failure) {
  c.levels = 0;
  c.valid = false;
  return failure;
}

}  // namespace

Status PositionedSearch(FileBlock* fb, int index, const SearchKey& s, bool& hit) {
  IndexDescriptor& d = fb->index[index - 1];
  IndexCursor& c = d.cursor;
  const bool dup = Duplicates(fb, index);
  c.levels = 0;
  c.valid = true;
  hit = false;
  int32_t page = d.header.rootPage;
  Status st;
  while (page != 0) {
    const IndexPage* p = PeekPage(fb, index, page, st);
    if (p == nullptr) return Invalidate(c, st);
    int pos = 0;
    const bool found = SearchPage(*p, s, dup, pos);
    if (st = Push(c, page, pos); !st.ok()) return Invalidate(c, st);
    if (found) {
      hit = true;
      return Status::Ok();
    }
    page = p->ChildAt(pos);
  }
  while (c.levels > 0 && c.path[static_cast<size_t>(c.levels - 1)].position == 0) c.levels -= 1;
  return Status::Ok();
}

Status CurrentEntry(FileBlock* fb, int index, IndexEntry& result) {
  const IndexCursor& c = fb->index[index - 1].cursor;
  if (c.levels == 0) return Fail(store_code::kEndOfIndex);
  Status st;
  const IndexPage* p = TopPage(fb, index, c, st);
  if (p == nullptr) return st;
  const int pos = c.path[static_cast<size_t>(c.levels - 1)].position;
  if (pos < 1) return Fail(store_code::kDamagedChain);
  result = p->entry[pos];
  return Status::Ok();
}

Status NextStep(FileBlock* fb, int index, IndexEntry& result) {
  IndexDescriptor& d = fb->index[index - 1];
  IndexCursor& c = d.cursor;
  int32_t candidate = d.header.rootPage;
  Status st;
  if (c.levels > 0) {
    const IndexPage* p = TopPage(fb, index, c, st);
    if (p == nullptr) return Invalidate(c, st);
    candidate = p->ChildAt(c.path[static_cast<size_t>(c.levels - 1)].position);
  }
  while (candidate != 0) {
    const IndexPage* p = PeekPage(fb, index, candidate, st);
    if (p == nullptr) return Invalidate(c, st);
    if (st = Push(c, candidate, 0); !st.ok()) return Invalidate(c, st);
    candidate = p->left;
  }
  for (;;) {
    if (c.levels == 0) break;
    const IndexPage* p = TopPage(fb, index, c, st);
    if (p == nullptr) return Invalidate(c, st);
    CursorLevel& top = c.path[static_cast<size_t>(c.levels - 1)];
    if (c.levels >= 2 && top.position == p->count) {
      c.levels -= 1;
      continue;
    }
    if (top.position == p->count) break;
    top.position += 1;
    result = p->entry[top.position];
    return Status::Ok();
  }
  c.levels = 0;
  return Fail(store_code::kEndOfIndex);
}

Status PrevStep(FileBlock* fb, int index, IndexEntry& result) {
  IndexDescriptor& d = fb->index[index - 1];
  IndexCursor& c = d.cursor;
  int32_t candidate = d.header.rootPage;
  Status st;
  if (c.levels > 0) {
    const IndexPage* p = TopPage(fb, index, c, st);
    if (p == nullptr) return Invalidate(c, st);
    CursorLevel& top = c.path[static_cast<size_t>(c.levels - 1)];
    if (top.position == 0) {
      candidate = 0;  // nothing before this place in the page: go up
    } else {
      top.position -= 1;
      candidate = p->ChildAt(top.position);
    }
  }
  while (candidate != 0) {
    const IndexPage* p = PeekPage(fb, index, candidate, st);
    if (p == nullptr) return Invalidate(c, st);
    if (st = Push(c, candidate, p->count); !st.ok()) return Invalidate(c, st);
    candidate = p->ChildAt(p->count);
  }
  while (c.levels >= 2 && c.path[static_cast<size_t>(c.levels - 1)].position == 0) c.levels -= 1;
  if (c.levels == 0 || c.path[static_cast<size_t>(c.levels - 1)].position == 0) {
    c.levels = 0;
    return Fail(store_code::kStartOfIndex);
  }
  const IndexPage* p = TopPage(fb, index, c, st);
  if (p == nullptr) return Invalidate(c, st);
  result = p->entry[c.path[static_cast<size_t>(c.levels - 1)].position];
  return Status::Ok();
}

}  // namespace kalvora::store
