// Deletion from an index. An entry of an inner page is replaced by its
// predecessor from a leaf; a page that falls below 31 entries borrows from a
// sibling or merges with it.

#include "store/btree.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora::store {
namespace {

struct Frame {
  int32_t number = 0;
  IndexPage page;
  bool changed = false;
};

struct Deletion {
  FileBlock* fb;
  int index;
  SearchKey key;
  bool duplicates;
};

void RemoveAt(IndexPage& p, int k) {
  for (int j = k; j < p.count; ++j) p.entry[j] = p.entry[j + 1];
  p.count -= 1;
}

// Repairs the child at position s of c after it shrank below 31 entries.
Status Repair(Deletion& del, Frame& c, int s, bool& shrinks) {
  IndexPage& cp = c.page;
  Frame a;
  a.number = cp.ChildAt(s);
  STORE_RETURN_IF_ERROR(ReadPage(del.fb, del.index, a.number, a.page));
  IndexPage& ap = a.page;
  const int ma = ap.count;
  // Only a page that really shrank comes here; anything else is a damaged tree
  // (a page reachable twice), and the moves below would not fit.
  if (ma >= kOrder) return Fail(store_code::kDamagedChain);
  Frame b;
  if (s < cp.count) {
    // The right sibling.
    b.number = cp.entry[s + 1].child;
    STORE_RETURN_IF_ERROR(ReadPage(del.fb, del.index, b.number, b.page));
    IndexPage& bp = b.page;
    const int mb = bp.count;
    const int k = (mb - (kOrder - 1)) / 2;
    ap.entry[ma + 1] = cp.entry[s + 1];
    ap.entry[ma + 1].child = bp.left;
    if (k > 0) {
      for (int j = 1; j <= k - 1; ++j) ap.entry[ma + 1 + j] = bp.entry[j];
      IndexEntry separator = bp.entry[k];
      bp.left = separator.child;
      separator.child = b.number;
      cp.entry[s + 1] = separator;
      for (int j = 1; j <= mb - k; ++j) bp.entry[j] = bp.entry[j + k];
      bp.count = static_cast<uint16_t>(mb - k);
      ap.count = static_cast<uint16_t>(ma + k);
      shrinks = false;
      c.changed = true;
      STORE_RETURN_IF_ERROR(WritePage(del.fb, del.index, a.number, ap));
      return WritePage(del.fb, del.index, b.number, bp);
    }
    for (int j = 1; j <= mb; ++j) ap.entry[ma + 1 + j] = bp.entry[j];
    ap.count = static_cast<uint16_t>(ma + 1 + mb);
    RemoveAt(cp, s + 1);
    shrinks = cp.count < kOrder;
    c.changed = true;
    STORE_RETURN_IF_ERROR(WritePage(del.fb, del.index, a.number, ap));
    return FreePage(del.fb, del.index, b.number);
  }
  // The left sibling.
  if (s < 1) return Fail(store_code::kDamagedChain);
  b.number = cp.ChildAt(s - 1);
  STORE_RETURN_IF_ERROR(ReadPage(del.fb, del.index, b.number, b.page));
  IndexPage& bp = b.page;
  const int mb = bp.count;
  const int k = (mb + 1 - kOrder) / 2;
  if (k > 0) {
    for (int j = ma; j >= 1; --j) ap.entry[j + k] = ap.entry[j];
    ap.entry[k] = cp.entry[s];
    ap.entry[k].child = ap.left;
    const int nb = mb + 1 - k;  // b's entry that becomes the separator
    for (int j = 1; j <= k - 1; ++j) ap.entry[j] = bp.entry[nb + j];
    ap.left = bp.entry[nb].child;
    IndexEntry separator = bp.entry[nb];
    separator.child = a.number;
    cp.entry[s] = separator;
    bp.count = static_cast<uint16_t>(nb - 1);
    ap.count = static_cast<uint16_t>(ma + k);
    shrinks = false;
    c.changed = true;
    STORE_RETURN_IF_ERROR(WritePage(del.fb, del.index, a.number, ap));
    return WritePage(del.fb, del.index, b.number, bp);
  }
  bp.entry[mb + 1] = cp.entry[s];
  bp.entry[mb + 1].child = ap.left;
  for (int j = 1; j <= ma; ++j) bp.entry[mb + 1 + j] = ap.entry[j];
  bp.count = static_cast<uint16_t>(mb + 1 + ma);
  RemoveAt(cp, s);
  shrinks = cp.count < kOrder;
  c.changed = true;
  STORE_RETURN_IF_ERROR(WritePage(del.fb, del.index, b.number, bp));
  return FreePage(del.fb, del.index, a.number);
}

// Moves the last entry of the rightmost leaf under page `number` into
// found.page at position k, keeping the child pointer there.
Status TakePredecessor(Deletion& del, int32_t number, Frame& found, int k, int depth, bool& shrinks) {
  if (depth >= kMaxDepth) return Fail(store_code::kDamagedChain);
  Frame p;
  p.number = number;
  STORE_RETURN_IF_ERROR(ReadPage(del.fb, del.index, number, p.page));
  if (p.page.count == 0) return Fail(store_code::kDamagedChain);
  const int32_t q = p.page.entry[p.page.count].child;
  if (q != 0) {
    STORE_RETURN_IF_ERROR(TakePredecessor(del, q, found, k, depth + 1, shrinks));
    if (shrinks) STORE_RETURN_IF_ERROR(Repair(del, p, p.page.count, shrinks));
  } else {
    IndexEntry e = p.page.entry[p.page.count];
    e.child = found.page.entry[k].child;
    found.page.entry[k] = e;
    found.changed = true;
    p.page.count -= 1;
    p.changed = true;
    shrinks = p.page.count < kOrder;
  }
  if (!p.changed) return Status::Ok();
  return WritePage(del.fb, del.index, p.number, p.page);
}

Status Delete(Deletion& del, int32_t number, int depth, bool& shrinks) {
  if (number == 0) return Fail(store_code::kDeleteNotFound);
  if (depth >= kMaxDepth) return Fail(store_code::kDamagedChain);
  Frame a;
  a.number = number;
  STORE_RETURN_IF_ERROR(ReadPage(del.fb, del.index, number, a.page));
  int pos = 0;
  if (SearchPage(a.page, del.key, del.duplicates, pos)) {
    const int r = pos - 1;
    const int32_t q = a.page.ChildAt(r);
    if (q == 0) {
      RemoveAt(a.page, pos);
      a.changed = true;
      shrinks = a.page.count < kOrder;
    } else {
      STORE_RETURN_IF_ERROR(TakePredecessor(del, q, a, pos, depth + 1, shrinks));
      if (shrinks) STORE_RETURN_IF_ERROR(Repair(del, a, r, shrinks));
    }
  } else {
    STORE_RETURN_IF_ERROR(Delete(del, a.page.ChildAt(pos), depth + 1, shrinks));
    if (shrinks) STORE_RETURN_IF_ERROR(Repair(del, a, pos, shrinks));
  }
  if (!a.changed) return Status::Ok();
  return WritePage(del.fb, del.index, a.number, a.page);
}

}  // namespace

Status RemoveKey(FileBlock* fb, int index, const SearchKey& s) {
  IndexDescriptor& d = fb->index[index - 1];
  Deletion del{fb, index, s, d.header.duplicates != 0};
  bool shrinks = false;
  STORE_RETURN_IF_ERROR(Delete(del, d.header.rootPage, 0, shrinks));
  IndexPage root;
  STORE_RETURN_IF_ERROR(ReadPage(fb, index, d.header.rootPage, root));
  if (root.count == 0) {
    const int32_t old = d.header.rootPage;
    d.header.rootPage = root.left;
    STORE_RETURN_IF_ERROR(FreePage(fb, index, old));
  }
  d.header.keyCount -= 1;
  d.headerChanged = true;
  return Status::Ok();
}

}  // namespace kalvora::store
