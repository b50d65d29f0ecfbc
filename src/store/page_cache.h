#pragma once
// The 8 page buffers of a store session, shared by all its file blocks, in
// least-recently-used order. Pages are handed out as copies, so that an
// algorithm can hold several pages of a path while the buffers move underneath it.

#include <cstdint>
#include <memory>

#include "store/btree_page.h"
#include "store/status.h"
#include "store/store.h"

namespace kalvora {
struct FileBlock;
namespace store {

struct PageBuffer {
  FileBlock* owner = nullptr;  // nullptr: holds no page
  int index = 0;
  int32_t page = 0;
  bool dirty = false;
  IndexPage content;
};

struct PageCache {
  std::unique_ptr<PageBuffer[]> buffers;
  int order[kPageBuffers] = {};    // most recently used first
  std::unique_ptr<uint8_t[]> raw;  // one page in disk form

  bool Allocate();  // false when the 8 buffers cannot be had
  void Release();
};

// The page, valid until the next call into the cache; nullptr with `status` set on failure.
const IndexPage* PeekPage(FileBlock* fb, int index, int32_t page, Status& status);
Status ReadPage(FileBlock* fb, int index, int32_t page, IndexPage& out);
// Replaces the page's content in its buffer and marks it dirty.
Status WritePage(FileBlock* fb, int index, int32_t page, const IndexPage& content);
// Allocates a page of the index (free chain first) with the given content.
Status NewPage(FileBlock* fb, int index, const IndexPage& content, int32_t& page);
// Puts the page on the index's free chain and drops it from the cache unwritten.
Status FreePage(FileBlock* fb, int index, int32_t page);

// Writes every dirty page of the file block; with `drop` also empties their buffers.
Status WriteBackPages(FileBlock* fb, bool drop);
// Empties every buffer holding a page of the file block, without writing.
void DropPages(FileBlock* fb);

// Whether a buffer holds the page now (for checking the cache's order).
bool PageCached(const FileBlock* fb, int index, int32_t page);

}  // namespace store
}  // namespace kalvora
