/*
 * Keeps index pages decoded in a fixed set of buffers shared by the file blocks of a session, and
 * manages the free list from which pages are handed out. Reads go through Load, which finds the
 * page or refills the least recently used buffer from the file. A changed page only marks its
 * buffer dirty; it reaches the file when the buffer is taken for another page or WriteBackPages
 * runs. Free-list links bypass the buffers and go directly to the file.
 */
#include "store/page_cache.h"

#include <algorithm>
#include <new>

#include "store/coding.h"
#include "store/file_block.h"
#include "store/status.h"

namespace kalvora::store {
namespace {

// Page n of an index lies in index record n, at that index's base: with records of 5000 bytes and
// base 1000, page 2 starts at 11000. The cast comes first so that the product is computed in 64
// bits.
int64_t PageOffset(const FileBlock* fb, int index, int32_t page) {
  return static_cast<int64_t>(page) * fb->indexRecordSize + fb->index[index - 1].base;
}

PageCache& CacheOf(const FileBlock* fb) { return fb->session->cache; }

// Moves b to the front of the use order and shifts those before it back by one: touching 3 in
// 2,0,3,1 gives 3,2,0,1. The order must hold each buffer number exactly once, or the search would
// run off its end.
void Touch(PageCache& cache, int b) {
  int* pos = std::find(cache.order, cache.order + kPageBuffers, b);
  std::rotate(cache.order, pos, pos + 1);
}

// Buffers that still hold a page go ahead of the empty ones, so that empty
// buffers are taken first.
void EmptiesLast(PageCache& cache) {
  std::stable_partition(cache.order, cache.order + kPageBuffers,
                        [&cache](int b) { return cache.buffers[b].owner != nullptr; });
}

// Forgets the page without writing it, so a dirty buffer whose change is still wanted has to go
// through WriteBack first.
void Empty(PageBuffer& buf) {
  buf.owner = nullptr;
  buf.dirty = false;
  buf.page = 0;
}

int Find(const FileBlock* fb, int index, int32_t page) {
  const PageCache& cache = CacheOf(fb);
  for (int b = 0; b < kPageBuffers; ++b) {
    const PageBuffer& buf = cache.buffers[b];
    if (buf.owner == fb && buf.index == index && buf.page == page) return b;
  }
  return -1;
}

// Encodes into the shared raw area, overwriting whatever it held. If the write fails the buffer
// stays dirty, so the change is not lost and can be written later.
Status WriteBack(PageCache& cache, PageBuffer& buf) {
  FileBlock* fb = buf.owner;
  const int k = fb->index[buf.index - 1].keyLength;
  const size_t used = EncodePage(buf.content, k, cache.raw.get());
  STORE_RETURN_IF_ERROR(FileWriteAt(fb->indexFile, PageOffset(fb, buf.index, buf.page), cache.raw.get(), used));
  buf.dirty = false;
  return Status::Ok();
}

// The least recently used buffer, written back if dirty and emptied.
Status TakeLru(PageCache& cache, int& b) {
  // A failed write-back returns before the buffer is emptied, leaving its page in the cache.
  b = cache.order[kPageBuffers - 1];
  PageBuffer& buf = cache.buffers[b];
  if (buf.owner != nullptr && buf.dirty) STORE_RETURN_IF_ERROR(WriteBack(cache, buf));
  Empty(buf);
  return Status::Ok();
}

// Page numbers start at 1, because index record 0 holds the headers; 0 is the root of an empty
// index.
bool PageInIndex(const FileBlock* fb, int index, int32_t page) {
  return page >= 1 && page <= fb->index[index - 1].header.highestPage;
}

Status Load(FileBlock* fb, int index, int32_t page, int& b) {
  PageCache& cache = CacheOf(fb);
  b = Find(fb, index, page);
  if (b >= 0) {
    Touch(cache, b);
    return Status::Ok();
  }
  if (!PageInIndex(fb, index, page)) return Fail(store_code::kDamagedChain);
  // This has to come before the read: writing back the old page uses the same raw area that the
  // new page is read into.
  STORE_RETURN_IF_ERROR(TakeLru(cache, b));
  PageBuffer& buf = cache.buffers[b];
  const IndexDescriptor& d = fb->index[index - 1];
  const auto size = static_cast<size_t>(PageSizeFor(d.keyLength));
  if (const Status s = FileReadAt(fb->indexFile, PageOffset(fb, index, page), cache.raw.get(), size); !s.ok()) {
    EmptiesLast(cache);
    return s;
  }
  if (!DecodePage(cache.raw.get(), d.keyLength, d.header.highestPage, buf.content)) {
    EmptiesLast(cache);
    return Fail(store_code::kDamagedChain);
  }
  // The owner is set only after decoding succeeded, so Find can never return a buffer with a
  // half-decoded page.
  buf.owner = fb;
  buf.index = index;
  buf.page = page;
  buf.dirty = false;
  Touch(cache, b);
  return Status::Ok();
}

void Install(int b, FileBlock* fb, int index, int32_t page, const IndexPage& content) {
  PageCache& cache = CacheOf(fb);
  PageBuffer& buf = cache.buffers[b];
  buf.owner = fb;
  buf.index = index;
  buf.page = page;
  CopyPage(buf.content, content);
  buf.dirty = true;
  Touch(cache, b);
}

}  // namespace

// The raw area is sized for the longest key, so one area serves the pages of every index. If
// either allocation fails both are given up, and a null buffers pointer then means there is no
// cache.
bool PageCache::Allocate() {
  buffers.reset(new (std::nothrow) PageBuffer[kPageBuffers]);
  raw.reset(new (std::nothrow) uint8_t[PageSizeFor(kMaxKeyLength)]);
  if (!buffers || !raw) {
    Release();
    return false;
  }
  for (int b = 0; b < kPageBuffers; ++b) order[b] = b;
  return true;
}

// Dirty pages are not written here; WriteBackPages has to run before this if they matter.
void PageCache::Release() {
  buffers.reset();
  raw.reset();
}

// The pointer leads into the cache and is good only until that buffer is reused or changed, which
// the next page load may do. ReadPage copies the content for callers that need it longer.
const IndexPage* PeekPage(FileBlock* fb, int index, int32_t page, Status& status) {
  int b = -1;
  status = Load(fb, index, page, b);
  return status.ok() ? &CacheOf(fb).buffers[b].content : nullptr;
}

Status ReadPage(FileBlock* fb, int index, int32_t page, IndexPage& out) {
  Status s;
  const IndexPage* p = PeekPage(fb, index, page, s);
  if (p == nullptr) return s;
  CopyPage(out, *p);
  return Status::Ok();
}

Status WritePage(FileBlock* fb, int index, int32_t page, const IndexPage& content) {
  if (!PageInIndex(fb, index, page)) return Fail(store_code::kDamagedChain);
  STORE_RETURN_IF_ERROR(MarkModified(fb));
  int b = Find(fb, index, page);
  if (b < 0) STORE_RETURN_IF_ERROR(TakeLru(CacheOf(fb), b));  // the whole content is replaced: no need to read it
  Install(b, fb, index, page, content);
  return Status::Ok();
}

// Takes the most recently freed page, or extends the index by one page if none is free. The header
// changes only after every step that can fail has succeeded, so a failure leaves the free list and
// highest page as they were.
Status NewPage(FileBlock* fb, int index, const IndexPage& content, int32_t& page) {
  IndexDescriptor& d = fb->index[index - 1];
  IndexHeader& h = d.header;
  int32_t number = 0;
  int32_t nextFree = h.firstFree;
  if (h.firstFree == -1) {
    if (h.highestPage == INT32_MAX) return Fail(store_code::kDamagedChain);
    number = h.highestPage + 1;
  } else {
    if (h.firstFree < 1 || h.firstFree > h.highestPage) return Fail(store_code::kDamagedChain);
    uint8_t link[4];
    // The link is read from the file, not the cache, because FreePage writes it there and empties
    // the page's buffer. It is checked before it can become the head of the list.
    STORE_RETURN_IF_ERROR(FileReadAt(fb->indexFile, PageOffset(fb, index, h.firstFree), link, 4));
    nextFree = DecodeLong(link);
    if (nextFree != -1 && (nextFree < 1 || nextFree > h.highestPage)) return Fail(store_code::kDamagedChain);
    number = h.firstFree;
  }
  STORE_RETURN_IF_ERROR(MarkModified(fb));
  // Indexes share the index records, so the record may already exist because another index grew
  // first.
  if (number > fb->highestIndexRecord) {
    // The file grows by whole index records of zeros.
    const int64_t at = static_cast<int64_t>(fb->highestIndexRecord + 1) * fb->indexRecordSize;
    STORE_RETURN_IF_ERROR(FileWriteZerosAt(fb->indexFile, at, static_cast<size_t>(fb->indexRecordSize)));
    fb->highestIndexRecord += 1;
  }
  int b = -1;
  STORE_RETURN_IF_ERROR(TakeLru(CacheOf(fb), b));
  if (h.firstFree == -1) {
    h.highestPage = number;
  } else {
    h.firstFree = nextFree;
    h.freeCount -= 1;
  }
  d.headerChanged = true;
  Install(b, fb, index, number, content);
  page = number;
  return Status::Ok();
}

// Puts the page at the head of the free list by storing the old head in its first four bytes: with
// 7 as head, freeing 4 writes 7 into page 4 and makes 4 the head. NewPage undoes this in reverse.
Status FreePage(FileBlock* fb, int index, int32_t page) {
  IndexDescriptor& d = fb->index[index - 1];
  if (!PageInIndex(fb, index, page)) return Fail(store_code::kDamagedChain);
  STORE_RETURN_IF_ERROR(MarkModified(fb));
  uint8_t link[4];
  EncodeLong(link, d.header.firstFree);
  STORE_RETURN_IF_ERROR(FileWriteAt(fb->indexFile, PageOffset(fb, index, page), link, 4));
  d.header.firstFree = page;
  d.header.freeCount += 1;
  d.headerChanged = true;
  PageCache& cache = CacheOf(fb);
  // The buffer is emptied unwritten: written back later, its old content would overwrite the link.
  const int b = Find(fb, index, page);
  if (b >= 0) {
    Empty(cache.buffers[b]);
    EmptiesLast(cache);
  }
  return Status::Ok();
}

// Writes the block's dirty pages and stops at the first failure. Without drop the pages stay
// cached as clean. Index headers are not written here.
Status WriteBackPages(FileBlock* fb, bool drop) {
  PageCache& cache = CacheOf(fb);
  if (!cache.buffers) return Status::Ok();
  for (int b = 0; b < kPageBuffers; ++b) {
    PageBuffer& buf = cache.buffers[b];
    if (buf.owner != fb) continue;
    if (buf.dirty) STORE_RETURN_IF_ERROR(WriteBack(cache, buf));
    if (drop) Empty(buf);
  }
  if (drop) EmptiesLast(cache);
  return Status::Ok();
}

bool PageCached(const FileBlock* fb, int index, int32_t page) {
  return CacheOf(fb).buffers && Find(fb, index, page) >= 0;
}

// Discards the block's pages together with any unwritten changes; pages of other blocks in the
// session stay.
void DropPages(FileBlock* fb) {
  PageCache& cache = CacheOf(fb);
  if (!cache.buffers) return;
  for (int b = 0; b < kPageBuffers; ++b) {
    if (cache.buffers[b].owner == fb) Empty(cache.buffers[b]);
  }
  EmptiesLast(cache);
}

}  // namespace kalvora::store
