#pragma once
// The 8 page buffers shared by all file blocks, in least-recently-used order.
// Pages are handed out as copies, so that an algorithm can hold several pages
// of a path while the buffers move underneath it.

#include <cstdint>

#include "store/btree_page.h"

namespace kalvora {
struct FileBlock;
namespace store {

bool AllocatePageBuffers();  // false when the 8 buffers cannot be had
void ReleasePageBuffers();

// The page, valid until the next call into the cache.
const IndexPage* PeekPage(FileBlock* fb, int index, int32_t page);
bool ReadPage(FileBlock* fb, int index, int32_t page, IndexPage& out);
// Replaces the page's content in its buffer and marks it dirty.
bool WritePage(FileBlock* fb, int index, int32_t page, const IndexPage& content);
// Allocates a page of the index (free chain first) with the given content.
bool NewPage(FileBlock* fb, int index, const IndexPage& content, int32_t& page);
// Puts the page on the index's free chain and drops it from the cache unwritten.
bool FreePage(FileBlock* fb, int index, int32_t page);

// Writes every dirty page of the file block; with `drop` also empties their buffers.
bool WriteBackPages(FileBlock* fb, bool drop);
// Empties every buffer holding a page of the file block, without writing.
void DropPages(FileBlock* fb);

// Whether a buffer holds the page now (for checking the cache's order).
bool PageCached(const FileBlock* fb, int index, int32_t page);

}  // namespace store
}  // namespace kalvora
