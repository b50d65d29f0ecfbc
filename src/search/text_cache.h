// The folded texts the searches compare, kept per record once a search has read them: a later
// search then passes over the records that cannot match without reading, unpacking and folding
// them again. Its keeper must make sure the files are neither changed nor reopened while it
// lives (a search dialog keeps one while it is open; it is modal); the owner (the open almanac
// files) is checked at every search besides.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace kalvora {

struct FileBlock;

class SearchTextCache {
 public:
  // Forgets every text when `owner` is not the one the texts were kept for.
  void Bind(const void* owner);
  const std::string* Find(FileBlock* file, int32_t reference) const;
  void Put(FileBlock* file, int32_t reference, std::string folded);
  size_t Size() const;

 private:
  const void* owner_ = nullptr;
  std::map<FileBlock*, std::unordered_map<int32_t, std::string>> texts_;
};

}  // namespace kalvora
