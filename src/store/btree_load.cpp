// Building the tree of an empty index at once from entries in key order, level
// by level from the leaves up. Each page is written once, and the pages of a
// level are spread evenly, so every page but the root holds 31 to 62 entries;
// the entries and their order are those that adding them one by one gives.

#include <functional>
#include <new>
#include <vector>

#include "store/btree.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora::store {

Status LoadIndex(FileBlock* fb, int index, size_t count, const std::function<void(size_t, IndexEntry&)>& entry) {
  IndexDescriptor& d = fb->index[index - 1];
  d.cursor.Reset();
  // One level: its entries with the child after each, and the leftmost child.
  // The leaves come from the caller, the upper levels from the level below.
  std::vector<IndexEntry> upper;
  const auto fromUpper = [&upper](size_t i, IndexEntry& e) { e = upper[i]; };
  std::function<void(size_t, IndexEntry&)> get = entry;
  size_t n = count;
  int32_t left = 0;
  IndexPage page;
  int32_t root = 0;
  for (;;) {
    if (n <= static_cast<size_t>(kMaxEntries)) {
      if (n > 0) {
        page.count = static_cast<uint16_t>(n);
        page.left = left;
        for (size_t j = 0; j < n; ++j) get(j, page.entry[j + 1]);
        STORE_RETURN_IF_ERROR(NewPage(fb, index, page, root));
      } else {
        root = left;  // empty input: no page at all
      }
      break;
    }
    // p pages hold n - (p - 1) entries, the p - 1 others go up between them:
    // the fewest pages of at most 62 entries, which then hold at least 31 each.
    const size_t pages = (n + 1 + kMaxEntries) / (kMaxEntries + 1);
    const size_t held = n - (pages - 1);
    std::vector<IndexEntry> next;
    try {
      next.reserve(pages - 1);
    } catch (const std::bad_alloc&) {
      return Fail(store_code::kRebuildNoMemory);
    }
    int32_t nextLeft = 0;
    size_t at = 0;
    for (size_t p = 0; p < pages; ++p) {
      const size_t inPage = held / pages + (p < held % pages ? 1 : 0);
      page.count = static_cast<uint16_t>(inPage);
      page.left = left;
      for (size_t j = 0; j < inPage; ++j) get(at + j, page.entry[j + 1]);
      at += inPage;
      int32_t number = 0;
      STORE_RETURN_IF_ERROR(NewPage(fb, index, page, number));
      if (p == 0)
        nextLeft = number;
      else
        next.back().child = number;
      if (p + 1 < pages) {
        // The separator's subtree becomes the leftmost child of the next page.
        IndexEntry separator;
        get(at++, separator);
        left = separator.child;
        next.push_back(separator);
      }
    }
    upper = std::move(next);
    get = fromUpper;
    n = upper.size();
    left = nextLeft;
  }
  d.header.rootPage = root;
  d.header.keyCount = static_cast<int32_t>(count);
  d.headerChanged = true;
  return Status::Ok();
}

}  // namespace kalvora::store
