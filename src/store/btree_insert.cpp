// Insertion into an index. A full page first tries to pass entries to a
// sibling; only when the sibling is full too does it split into two pages of
// 31 entries, sending the middle entry up.

#include <vector>

#include "store/btree.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora::store {
namespace {

// A page held by one level of the recursion; deeper levels may change their
// parent's copy (passing to a sibling moves the separator), so it is written
// back by its own level once the call below returns.
struct Frame {
  int32_t number = 0;
  IndexPage page;
  bool changed = false;
};

struct Insertion {
  FileBlock* fb;
  int index;
  SearchKey key;
  bool duplicates;
};

void InsertAt(IndexPage& a, int r, const IndexEntry& v) {
  for (int j = a.count; j >= r + 1; --j) a.entry[j + 1] = a.entry[j];
  a.entry[r + 1] = v;
  a.count += 1;
}

// Tries to balance the full page `a` (child at position s of `parent`) with a
// neighbour, inserting v after position r on the way. done = false: the
// neighbour is full as well.
Status PassToSibling(Insertion& ins, Frame& a, int r, const IndexEntry& v, Frame& parent, int s, bool& done) {
  done = false;
  IndexPage& c = parent.page;
  const bool partnerRight = s < c.count;
  if (!partnerRight && s < 1) return Fail(store_code::kDamagedChain);
  const int32_t partnerNo = partnerRight ? c.entry[s + 1].child : c.ChildAt(s - 1);
  const int sepAt = partnerRight ? s + 1 : s;
  Frame b;
  b.number = partnerNo;
  STORE_RETURN_IF_ERROR(ReadPage(ins.fb, ins.index, partnerNo, b.page));
  if (b.page.count >= kMaxEntries) return Status::Ok();

  Frame& left = partnerRight ? a : b;
  Frame& right = partnerRight ? b : a;
  // The pairs (entry, child after it) in key order, v among them.
  IndexEntry pairs[2 * kMaxEntries + 2];
  int n = 0;
  for (int j = 1; j <= left.page.count; ++j) pairs[n++] = left.page.entry[j];
  pairs[n] = c.entry[sepAt];
  pairs[n++].child = right.page.left;
  for (int j = 1; j <= right.page.count; ++j) pairs[n++] = right.page.entry[j];
  const int at = partnerRight ? r : left.page.count + 1 + r;
  for (int j = n; j > at; --j) pairs[j] = pairs[j - 1];
  pairs[at] = v;
  n += 1;

  const int m = b.page.count;
  const int fullShare = (m + 63 + 1) / 2;
  const int partnerShare = (m + 63) / 2;
  const int leftShare = partnerRight ? fullShare : partnerShare;
  for (int j = 0; j < leftShare; ++j) left.page.entry[j + 1] = pairs[j];
  left.page.count = static_cast<uint16_t>(leftShare);
  IndexEntry separator = pairs[leftShare];
  right.page.left = separator.child;
  separator.child = right.number;
  c.entry[sepAt] = separator;
  const int rightCount = n - leftShare - 1;
  for (int j = 0; j < rightCount; ++j) right.page.entry[j + 1] = pairs[leftShare + 1 + j];
  right.page.count = static_cast<uint16_t>(rightCount);
  parent.changed = true;
  STORE_RETURN_IF_ERROR(WritePage(ins.fb, ins.index, left.number, left.page));
  STORE_RETURN_IF_ERROR(WritePage(ins.fb, ins.index, right.number, right.page));
  done = true;
  return Status::Ok();
}

// Splits the full page a, with v to go after position r, into a and a new page
// b of 31 entries each; v becomes the middle entry that goes up.
Status Split(Insertion& ins, Frame& a, int r, IndexEntry& v) {
  IndexPage& p = a.page;
  IndexPage b;
  IndexEntry u;
  if (r <= kOrder) {
    if (r == kOrder) {
      u = v;
    } else {
      u = p.entry[kOrder];
      for (int j = kOrder - 1; j >= r + 1; --j) p.entry[j + 1] = p.entry[j];
      p.entry[r + 1] = v;
    }
    for (int j = 1; j <= kOrder; ++j) b.entry[j] = p.entry[j + kOrder];
  } else {
    const int t = r - kOrder;
    u = p.entry[kOrder + 1];
    for (int j = 1; j <= t - 1; ++j) b.entry[j] = p.entry[j + kOrder + 1];
    b.entry[t] = v;
    for (int j = t + 1; j <= kOrder; ++j) b.entry[j] = p.entry[j + kOrder];
  }
  p.count = kOrder;
  b.count = kOrder;
  b.left = u.child;
  int32_t bNo = 0;
  STORE_RETURN_IF_ERROR(NewPage(ins.fb, ins.index, b, bNo));
  u.child = bNo;
  v = u;
  a.changed = true;
  return Status::Ok();
}

// Inserts into the subtree of page `number`. With grows set on return, v must
// go into the caller's page after the caller's search position.
Status Insert(Insertion& ins, int32_t number, Frame* parent, int s, int depth, bool& grows, IndexEntry& v) {
  if (number == 0) {
    v = IndexEntry{};
    v.reference = ins.key.reference;
    v.SetKey(ins.key.key);
    grows = true;
    return Status::Ok();
  }
  if (depth >= kMaxDepth) return Fail(store_code::kDamagedChain);
  Frame a;
  a.number = number;
  STORE_RETURN_IF_ERROR(ReadPage(ins.fb, ins.index, number, a.page));
  int r = 0;
  if (SearchPage(a.page, ins.key, ins.duplicates, r)) return Fail(store_code::kEntryExists);
  STORE_RETURN_IF_ERROR(Insert(ins, a.page.ChildAt(r), &a, r, depth + 1, grows, v));
  if (grows) {
    if (a.page.count < kMaxEntries) {
      InsertAt(a.page, r, v);
      a.changed = true;
      grows = false;
    } else {
      bool passed = false;
      if (parent != nullptr) STORE_RETURN_IF_ERROR(PassToSibling(ins, a, r, v, *parent, s, passed));
      if (passed) {
        grows = false;
        return Status::Ok();  // both pages are written already
      }
      STORE_RETURN_IF_ERROR(Split(ins, a, r, v));
    }
  }
  if (a.changed) STORE_RETURN_IF_ERROR(WritePage(ins.fb, ins.index, a.number, a.page));
  return Status::Ok();
}

}  // namespace

Status InsertKey(FileBlock* fb, int index, const SearchKey& s) {
  IndexDescriptor& d = fb->index[index - 1];
  Insertion ins{fb, index, s, d.header.duplicates != 0};
  bool grows = false;
  IndexEntry v;
  STORE_RETURN_IF_ERROR(Insert(ins, d.header.rootPage, nullptr, 0, 0, grows, v));
  if (grows) {
    IndexPage root;
    root.count = 1;
    root.left = d.header.rootPage;
    root.entry[1] = v;
    int32_t rootNo = 0;
    STORE_RETURN_IF_ERROR(NewPage(fb, index, root, rootNo));
    d.header.rootPage = rootNo;
  }
  d.header.keyCount += 1;
  d.headerChanged = true;
  return Status::Ok();
}

}  // namespace kalvora::store
