#pragma once
// The B-tree algorithms of one index, without entry checks.

#include <cstdint>
#include <functional>
#include <string_view>

#include "store/btree_page.h"
#include "store/file_block.h"

namespace kalvora::store {

// A search key with its reference, as the key order compares it.
struct SearchKey {
  std::string_view key;
  int32_t reference = 0;
};

// < 0, 0, > 0 as the search key sorts before, equal to or after the entry.
// Bytes compare unsigned, a prefix sorts first; with duplicates the references
// decide between equal keys, without them equal keys are equal entries.
int CompareKeys(const SearchKey& s, const IndexEntry& e, bool duplicates);

// Binary search in a page: true and position k on a hit, else false and r, the
// entry whose child the search continues in (0: the leftmost child).
bool SearchPage(const IndexPage& page, const SearchKey& s, bool duplicates, int& position);

// Walks from the root to the key, leaving the cursor on the hit or, after a
// miss, on the greatest entry smaller than the key (empty path: none).
Status PositionedSearch(FileBlock* fb, int index, const SearchKey& s, bool& hit);

// One cursor step; false with 10250 / 10260 at the end, or a file error.
Status NextStep(FileBlock* fb, int index, IndexEntry& result);
Status PrevStep(FileBlock* fb, int index, IndexEntry& result);
// The entry the cursor stands on.
Status CurrentEntry(FileBlock* fb, int index, IndexEntry& result);

Status InsertKey(FileBlock* fb, int index, const SearchKey& s);
Status RemoveKey(FileBlock* fb, int index, const SearchKey& s);

// Builds the tree of an empty index (no root page) from `count` entries strictly
// in key order, entry i as `entry` gives it (without child page), and sets
// KeyCount to their number.
Status LoadIndex(FileBlock* fb, int index, size_t count, const std::function<void(size_t, IndexEntry&)>& entry);

}  // namespace kalvora::store
