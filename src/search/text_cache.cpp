/*
 * Keeps folded texts by file and then by record reference, and drops them all when Bind meets a
 * different owner.
 */
#include "search/text_cache.h"

namespace kalvora {

void SearchTextCache::Bind(const void* owner) {
  if (owner == owner_) return;
  texts_.clear();
  owner_ = owner;
}

// The pointer leads into the cache, so a Bind to another owner makes it invalid.
const std::string* SearchTextCache::Find(FileBlock* file, int32_t reference) const {
  const auto f = texts_.find(file);
  if (f == texts_.end()) return nullptr;
  const auto t = f->second.find(reference);
  return t == f->second.end() ? nullptr : &t->second;
}

void SearchTextCache::Put(FileBlock* file, int32_t reference, std::string folded) {
  texts_[file][reference] = std::move(folded);
}

size_t SearchTextCache::Size() const {
  size_t n = 0;
  for (const auto& [file, texts] : texts_) n += texts.size();
  return n;
}

}  // namespace kalvora
