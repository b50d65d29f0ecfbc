#pragma once
// The keys of one index that a rebuild collects before it builds the index:
// held compactly (a key of up to 8 bytes in one number), put in key order.

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/btree_page.h"

namespace kalvora::store {

class PendingKeys {
 public:
  // Keys come in reference order, at most 30 bytes each; both throw
  // std::bad_alloc when memory runs out.
  void Reserve(size_t count);
  void Add(std::string_view key, int32_t reference);

  // Key order as in the indexes (bytes unsigned, a prefix first), equal keys
  // in reference order; throws std::bad_alloc.
  void Sort();
  // What adding the sorted keys to an index would refuse: keys longer than
  // its key length and, without duplicates, every key after the first equal one.
  void DropRefused(int keyLength, bool duplicates);

  size_t Size() const { return items_.size(); }
  // Entry i with its key and reference and no child.
  void Entry(size_t i, IndexEntry& e) const;
  void Clear();

 private:
  struct Item {
    uint64_t head;  // the first 8 bytes, big-endian, zeros after the end
    int32_t reference;
    uint32_t tail;  // where the bytes after the 8th lie in tails_
    uint8_t length;
  };
  std::string_view Tail(const Item& item) const;
  // < 0, 0, > 0 by key alone.
  int CompareKeys(const Item& a, const Item& b) const;

  std::vector<Item> items_;
  std::vector<Item> spare_;
  std::vector<char> tails_;
};

}  // namespace kalvora::store
