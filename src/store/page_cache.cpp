#include "store/page_cache.h"

#include <algorithm>
#include <new>

#include "store/coding.h"
#include "store/file_block.h"
#include "store/status.h"

namespace kalvora::store {
namespace {

struct PageBuffer {
  FileBlock* owner = nullptr;  // nullptr: holds no page
  int index = 0;
  int32_t page = 0;
  bool dirty = false;
  IndexPage content;
};

// Plain pointers with constant initialisation: nothing to construct or destroy
// behind the program's back.
constinit PageBuffer* g_buffers = nullptr;
constinit int g_order[kPageBuffers] = {};  // most recently used first
constinit uint8_t* g_raw = nullptr;        // one page in disk form

int64_t PageOffset(const FileBlock* fb, int index, int32_t page) {
  return static_cast<int64_t>(page) * fb->indexRecordSize + fb->index[index - 1].base;
}

void Touch(int b) {
  int* pos = std::find(g_order, g_order + kPageBuffers, b);
  std::rotate(g_order, pos, pos + 1);
}

// Buffers that still hold a page go ahead of the empty ones, so that empty
// buffers are taken first.
void EmptiesLast() {
  std::stable_partition(g_order, g_order + kPageBuffers, [](int b) { return g_buffers[b].owner != nullptr; });
}

void Empty(PageBuffer& buf) {
  buf.owner = nullptr;
  buf.dirty = false;
  buf.page = 0;
}

int Find(const FileBlock* fb, int index, int32_t page) {
  for (int b = 0; b < kPageBuffers; ++b) {
    const PageBuffer& buf = g_buffers[b];
    if (buf.owner == fb && buf.index == index && buf.page == page) return b;
  }
  return -1;
}

bool WriteBack(PageBuffer& buf) {
  FileBlock* fb = buf.owner;
  const int k = fb->index[buf.index - 1].keyLength;
  const size_t used = EncodePage(buf.content, k, g_raw);
  if (!FileWriteAt(fb->indexFile, PageOffset(fb, buf.index, buf.page), g_raw, used)) return false;
  buf.dirty = false;
  return true;
}

// The least recently used buffer, written back if dirty and emptied; -1 on a write error.
int TakeLru() {
  const int b = g_order[kPageBuffers - 1];
  PageBuffer& buf = g_buffers[b];
  if (buf.owner != nullptr && buf.dirty && !WriteBack(buf)) return -1;
  Empty(buf);
  return b;
}

bool PageInIndex(const FileBlock* fb, int index, int32_t page) {
  return page >= 1 && page <= fb->index[index - 1].header.highestPage;
}

int Load(FileBlock* fb, int index, int32_t page) {
  int b = Find(fb, index, page);
  if (b >= 0) {
    Touch(b);
    return b;
  }
  if (!PageInIndex(fb, index, page)) {
    Fail(store_code::kDamagedChain);
    return -1;
  }
  b = TakeLru();
  if (b < 0) return -1;
  PageBuffer& buf = g_buffers[b];
  const IndexDescriptor& d = fb->index[index - 1];
  const auto size = static_cast<size_t>(PageSizeFor(d.keyLength));
  if (!FileReadAt(fb->indexFile, PageOffset(fb, index, page), g_raw, size)) {
    EmptiesLast();
    return -1;
  }
  if (!DecodePage(g_raw, d.keyLength, d.header.highestPage, buf.content)) {
    EmptiesLast();
    Fail(store_code::kDamagedChain);
    return -1;
  }
  buf.owner = fb;
  buf.index = index;
  buf.page = page;
  buf.dirty = false;
  Touch(b);
  return b;
}

void Install(int b, FileBlock* fb, int index, int32_t page, const IndexPage& content) {
  PageBuffer& buf = g_buffers[b];
  buf.owner = fb;
  buf.index = index;
  buf.page = page;
  CopyPage(buf.content, content);
  buf.dirty = true;
  Touch(b);
}

}  // namespace

bool AllocatePageBuffers() {
  g_buffers = new (std::nothrow) PageBuffer[kPageBuffers];
  g_raw = new (std::nothrow) uint8_t[PageSizeFor(kMaxKeyLength)];
  if (g_buffers == nullptr || g_raw == nullptr) {
    ReleasePageBuffers();
    return false;
  }
  for (int b = 0; b < kPageBuffers; ++b) g_order[b] = b;
  return true;
}

void ReleasePageBuffers() {
  delete[] g_buffers;
  delete[] g_raw;
  g_buffers = nullptr;
  g_raw = nullptr;
}

const IndexPage* PeekPage(FileBlock* fb, int index, int32_t page) {
  const int b = Load(fb, index, page);
  return b < 0 ? nullptr : &g_buffers[b].content;
}

bool ReadPage(FileBlock* fb, int index, int32_t page, IndexPage& out) {
  const IndexPage* p = PeekPage(fb, index, page);
  if (p == nullptr) return false;
  CopyPage(out, *p);
  return true;
}

bool WritePage(FileBlock* fb, int index, int32_t page, const IndexPage& content) {
  if (!PageInIndex(fb, index, page)) return Fail(store_code::kDamagedChain);
  if (!MarkModified(fb)) return false;
  int b = Find(fb, index, page);
  if (b < 0) b = TakeLru();  // the whole content is replaced: no need to read it
  if (b < 0) return false;
  Install(b, fb, index, page, content);
  return true;
}

bool NewPage(FileBlock* fb, int index, const IndexPage& content, int32_t& page) {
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
    if (!FileReadAt(fb->indexFile, PageOffset(fb, index, h.firstFree), link, 4)) return false;
    nextFree = DecodeLong(link);
    if (nextFree != -1 && (nextFree < 1 || nextFree > h.highestPage)) return Fail(store_code::kDamagedChain);
    number = h.firstFree;
  }
  if (!MarkModified(fb)) return false;
  if (number > fb->highestIndexRecord) {
    // The file grows by whole index records of zeros.
    const int64_t at = static_cast<int64_t>(fb->highestIndexRecord + 1) * fb->indexRecordSize;
    if (!FileWriteZerosAt(fb->indexFile, at, static_cast<size_t>(fb->indexRecordSize))) return false;
    fb->highestIndexRecord += 1;
  }
  const int b = TakeLru();
  if (b < 0) return false;
  if (h.firstFree == -1) {
    h.highestPage = number;
  } else {
    h.firstFree = nextFree;
    h.freeCount -= 1;
  }
  d.headerChanged = true;
  Install(b, fb, index, number, content);
  page = number;
  return true;
}

bool FreePage(FileBlock* fb, int index, int32_t page) {
  IndexDescriptor& d = fb->index[index - 1];
  if (!PageInIndex(fb, index, page)) return Fail(store_code::kDamagedChain);
  if (!MarkModified(fb)) return false;
  uint8_t link[4];
  EncodeLong(link, d.header.firstFree);
  if (!FileWriteAt(fb->indexFile, PageOffset(fb, index, page), link, 4)) return false;
  d.header.firstFree = page;
  d.header.freeCount += 1;
  d.headerChanged = true;
  const int b = Find(fb, index, page);
  if (b >= 0) {
    Empty(g_buffers[b]);
    EmptiesLast();
  }
  return true;
}

bool WriteBackPages(FileBlock* fb, bool drop) {
  if (g_buffers == nullptr) return true;
  for (int b = 0; b < kPageBuffers; ++b) {
    PageBuffer& buf = g_buffers[b];
    if (buf.owner != fb) continue;
    if (buf.dirty && !WriteBack(buf)) return false;
    if (drop) Empty(buf);
  }
  if (drop) EmptiesLast();
  return true;
}

bool PageCached(const FileBlock* fb, int index, int32_t page) {
  return g_buffers != nullptr && Find(fb, index, page) >= 0;
}

void DropPages(FileBlock* fb) {
  if (g_buffers == nullptr) return;
  for (int b = 0; b < kPageBuffers; ++b) {
    if (g_buffers[b].owner == fb) Empty(g_buffers[b]);
  }
  EmptiesLast();
}

}  // namespace kalvora::store
