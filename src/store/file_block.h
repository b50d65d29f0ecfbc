#pragma once
// The in-memory file block, held from opening to closing, and the checks every
// public operation makes on entry.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/block_lock.h"
#include "store/btree_page.h"
#include "store/data_header.h"
#include "store/file_names.h"
#include "store/file_io.h"
#include "store/index_header.h"
#include "store/page_cache.h"
#include "store/store.h"

namespace kalvora {

namespace store {

struct CursorLevel {
  int32_t page = 0;
  int position = 0;  // 0 to 62
};

// Per index, in memory only. The top level names the current entry; each lower
// level the entry whose child the path follows (0 for the leftmost child).
struct IndexCursor {
  std::array<CursorLevel, kMaxDepth> path{};
  int levels = 0;  // 0: before the first and after the last key
  bool valid = true;

  void Reset() {
    levels = 0;
    valid = true;
  }
};

struct IndexDescriptor {
  IndexHeader header;
  bool headerChanged = false;
  int keyLength = 0;  // K
  int64_t base = 0;   // Base(i)
  IndexCursor cursor;
};

inline constexpr uint32_t kFileBlockTag = 0x4B42'4C4B;  // "KLBK"

// What a store session holds: its file system, the page buffers shared by its
// file blocks, the list of its open file blocks (in opening order) and the
// section buffer of the variable-record operations.
struct SessionState {
  explicit SessionState(FileSystem& f) : fs(&f) {}
  FileSystem* fs;
  bool initialised = false;
  PageCache cache;
  std::vector<FileBlock*> open;
  std::vector<uint8_t> section;
  int lockWaitMs = 5000;

  // Entry checks: 10455 before InitStore, 10445 for anything but an open file
  // block of this session, 10164 for an index number out of range.
  Status Enter() const;
  Status EnterFileBlock(FileBlock* fb) const;
  Status EnterIndex(FileBlock* fb, int index) const;
  bool IsOpenFileBlock(FileBlock* fb) const;
  Status RegisterOpen(FileBlock* fb);  // 10100 without memory
  void UnregisterOpen(FileBlock* fb);
  // At least `size` bytes.
  Status SectionBuffer(size_t size, uint8_t*& buffer);
};

}  // namespace store

struct FileBlock {
  uint32_t tag = 0;
  store::SessionState* session = nullptr;
  store::StoreFile dataFile;
  store::StoreFile indexFile;
  std::string dataName;
  std::string indexName;
  std::string journalName;
  int indexCount = 0;
  int64_t indexRecordSize = 0;     // R
  int32_t highestIndexRecord = 0;  // index records in the file beyond record 0
  store::DataHeader data;
  bool dataHeaderChanged = false;
  std::array<store::IndexDescriptor, kMaxIndexes> index{};
  bool modified = false;
  store::BlockLock lock;    // held from opening to closing
  bool shared = false;      // opened for reading, beside other readers
  bool rebuilding = false;  // the new block of a rebuild that is still running
  // Bumped by every change made to the block (in its buffers or on disk).
  uint64_t changes = 0;
  // A change failed after part of it was made: the indexes may not match the records any
  // more, so the block stays marked on disk and is rebuilt at the next start.
  bool failedChange = false;
};

namespace store {

// Sets the modified flag and the mark byte on disk before the first change.
Status MarkModified(FileBlock* fb);
// Whether the block may be written now: opened writable, and held alone (a reader's
// lock is raised for the change and lowered again by the flush).
Status MayWrite(FileBlock* fb);

// Closes the files of a file block that could not be closed properly and frees it.
void DiscardFileBlock(FileBlock* fb);

// Runs one public change; one that fails after part of it was made leaves the block
// marked for good (a refusal before anything changed does not).
template <typename Op>
Status Change(FileBlock* fb, Op&& op) {
  const uint64_t before = fb->changes;
  const Status s = op();
  if (!s.ok() && fb->changes != before) fb->failedChange = true;
  return s;
}

// For the rebuild, which holds the block's lock itself across creating and opening.
Status CheckLayout(int32_t recordLength, int indexCount, const KeyDescriptors& keys);
Status CreateBlockFiles(FileSystem& fs, const FileBlockNames& names, int32_t recordLength, int indexCount,
                        const KeyDescriptors& keys, uint8_t modifiedMark, uint8_t rebuildState);
// `rebuilding`: the rebuild's new block, which stays marked until the rebuild ends it.
Status OpenLockedBlock(SessionState& session, const FileBlockNames& names, BlockLock&& lock, bool shared,
                       bool rebuilding, FileBlock*& fb);
Status WriteDataHeader(FileBlock* fb);
Status WriteIndexHeaders(FileBlock* fb);

}  // namespace store
}  // namespace kalvora
