#include "store/rebuild_keys.h"

#include <algorithm>
#include <cstring>

namespace kalvora::store {

void PendingKeys::Reserve(size_t count) { items_.reserve(count); }

void PendingKeys::Add(std::string_view key, int32_t reference) {
  Item item{0, reference, static_cast<uint32_t>(tails_.size()), static_cast<uint8_t>(key.size())};
  for (size_t b = 0; b < 8; ++b) item.head = (item.head << 8) | (b < key.size() ? static_cast<uint8_t>(key[b]) : 0u);
  if (key.size() > 8) tails_.insert(tails_.end(), key.begin() + 8, key.end());
  items_.push_back(item);
}

std::string_view PendingKeys::Tail(const Item& item) const {
  if (item.length <= 8) return {};
  return {tails_.data() + item.tail, static_cast<size_t>(item.length - 8)};
}

int PendingKeys::CompareKeys(const Item& a, const Item& b) const {
  if (a.head != b.head) return a.head < b.head ? -1 : 1;
  // Equal heads: a key of up to 8 bytes is a prefix of every longer one.
  const int la = std::min<int>(a.length, 8);
  const int lb = std::min<int>(b.length, 8);
  if (la != lb) return la < lb ? -1 : 1;
  return Tail(a).compare(Tail(b));  // std::string_view compares bytes unsigned
}

void PendingKeys::Sort() {
  // A radix sort, a byte at a time from the last: it keeps the reference
  // order of equal keys. It goes by the first 8 bytes and the length up to 8;
  // longer keys are then put in order within their group of equal heads.
  spare_.resize(items_.size());
  for (int pass = 0; pass <= 8; ++pass) {
    const auto digit = [pass](const Item& item) -> size_t {
      return pass == 0 ? std::min<size_t>(item.length, 8) : (item.head >> (8 * (pass - 1))) & 0xFF;
    };
    size_t start[257] = {};
    for (const Item& item : items_) ++start[digit(item) + 1];
    if (std::find(start + 1, start + 257, items_.size()) != start + 257) continue;  // the same for all
    for (int d = 1; d <= 256; ++d) start[d] += start[d - 1];
    for (const Item& item : items_) spare_[start[digit(item)]++] = item;
    items_.swap(spare_);
  }
  const auto before = [this](const Item& a, const Item& b) { return CompareKeys(a, b) < 0; };
  for (size_t i = 0; i < items_.size();) {
    size_t j = i + 1;
    bool longer = items_[i].length > 8;
    while (j < items_.size() && items_[j].head == items_[i].head) longer |= items_[j++].length > 8;
    if (longer) std::stable_sort(items_.begin() + static_cast<long>(i), items_.begin() + static_cast<long>(j), before);
    i = j;
  }
}

void PendingKeys::DropRefused(int keyLength, bool duplicates) {
  std::erase_if(items_, [keyLength](const Item& item) { return item.length > keyLength; });
  if (!duplicates) {
    const auto same = [this](const Item& a, const Item& b) { return CompareKeys(a, b) == 0; };
    items_.erase(std::unique(items_.begin(), items_.end(), same), items_.end());
  }
}

void PendingKeys::Entry(size_t i, IndexEntry& e) const {
  const Item& item = items_[i];
  e.reference = item.reference;
  e.child = 0;
  e.length = item.length;
  std::memset(e.key, 0, sizeof e.key);
  for (int b = 0; b < 8; ++b) e.key[b] = static_cast<uint8_t>(item.head >> (56 - 8 * b));
  const std::string_view tail = Tail(item);
  if (!tail.empty()) std::memcpy(e.key + 8, tail.data(), tail.size());
}

void PendingKeys::Clear() {
  items_.clear();
  tails_.clear();
}

}  // namespace kalvora::store
