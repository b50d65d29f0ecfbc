// Creating, opening, flushing and closing file blocks.

#include "store/file_block.h"

#include <memory>
#include <new>
#include <vector>

#include "store/file_names.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora {
namespace store {

bool MarkModified(FileBlock* fb) {
  if (fb->modified) return true;
  const uint8_t one = 1;
  if (!FileWriteAt(fb->dataFile, DataHeader::kModifiedMarkOffset, &one, 1)) return false;
  fb->modified = true;
  return true;
}

namespace {

bool WriteDataHeader(FileBlock* fb) {
  uint8_t raw[DataHeader::kSize];
  DataHeader h = fb->data;
  h.modifiedMark = 0;
  h.EncodeTo(raw);
  return FileWriteAt(fb->dataFile, 0, raw, sizeof raw);
}

bool WriteIndexHeaders(FileBlock* fb) {
  for (int i = 0; i < fb->indexCount; ++i) {
    IndexDescriptor& d = fb->index[i];
    if (!d.headerChanged) continue;
    uint8_t raw[IndexHeader::kSize];
    d.header.EncodeTo(raw);
    if (!FileWriteAt(fb->indexFile, d.base, raw, sizeof raw)) return false;
    d.headerChanged = false;
  }
  return true;
}

// Writes pages, index headers and the data header (mark 0).
bool WriteEverything(FileBlock* fb, bool dropPages) {
  if (!WriteBackPages(fb, dropPages)) return false;
  if (!WriteIndexHeaders(fb)) return false;
  if (!WriteDataHeader(fb)) return false;
  fb->data.modifiedMark = 0;
  fb->dataHeaderChanged = false;
  return true;
}

void CloseQuietly(StoreFile& f) {
  if (f.fd >= 0) {
    const bool ok = StoreOk;
    const uint16_t err = StoreError;
    FileClose(f);
    StoreOk = ok;
    StoreError = err;
  }
}

void DeleteQuietly(const std::string& path) {
  const bool ok = StoreOk;
  const uint16_t err = StoreError;
  FileDelete(path);
  StoreOk = ok;
  StoreError = err;
}

// A journal is left only by a mode this program never switches on; its images
// are not trusted, so a leftover journal counts as empty and goes.
void DiscardLeftoverJournal(const std::string& journal) {
  if (FileExists(journal)) DeleteQuietly(journal);
}

bool CreateFiles(const FileBlockNames& names, int32_t recordLength, int indexCount, const KeyDescriptors& keys,
                 bool& indexCreated) {
  StoreFile data;
  if (!FileCreate(names.data, data)) return false;
  DataHeader h;
  h.recordLength = recordLength;
  h.indexCount = indexCount;
  uint8_t raw[DataHeader::kSize];
  h.EncodeTo(raw);
  bool ok = FileWriteZerosAt(data, 0, static_cast<size_t>(recordLength)) && FileWriteAt(data, 0, raw, sizeof raw);
  if (!ok) {
    CloseQuietly(data);
    return false;
  }
  if (!FileClose(data)) return false;
  if (indexCount == 0) return true;

  std::vector<IndexHeader> headers(static_cast<size_t>(indexCount));
  std::vector<int64_t> bases(static_cast<size_t>(indexCount));
  int64_t recordSize = 0;
  for (int i = 0; i < indexCount; ++i) {
    const int k = keys[static_cast<size_t>(i)].keyLength;
    if (k < 1 || k > kMaxKeyLength) return Fail(store_code::kBadKeyLength);
    IndexHeader& ih = headers[static_cast<size_t>(i)];
    ih.pageSize = PageSizeFor(k);
    ih.duplicates = keys[static_cast<size_t>(i)].duplicates ? 1 : 0;
    bases[static_cast<size_t>(i)] = recordSize;
    recordSize += ih.pageSize;
  }
  StoreFile index;
  if (!FileCreate(names.index, index)) return false;
  indexCreated = true;
  ok = FileWriteZerosAt(index, 0, static_cast<size_t>(recordSize));
  for (int i = 0; ok && i < indexCount; ++i) {
    uint8_t ir[IndexHeader::kSize];
    headers[static_cast<size_t>(i)].EncodeTo(ir);
    ok = FileWriteAt(index, bases[static_cast<size_t>(i)], ir, sizeof ir);
  }
  if (!ok) {
    CloseQuietly(index);
    return false;
  }
  return FileClose(index);
}

// Reads the index headers and checks them against the file: P must be of the
// form 62 * K + 564, and every page the headers name must lie inside the file.
bool ReadIndexHeaders(FileBlock* fb) {
  int64_t size = 0;
  if (!FileSize(fb->indexFile, size)) return false;
  int64_t base = 0;
  int32_t highest = 0;
  for (int i = 0; i < fb->indexCount; ++i) {
    IndexDescriptor& d = fb->index[i];
    uint8_t raw[IndexHeader::kSize];
    if (!FileReadAt(fb->indexFile, base, raw, sizeof raw)) return false;
    d.header = IndexHeader::DecodeFrom(raw);
    const int32_t p = d.header.pageSize;
    if (p < 6 || (p - 6) % 62 != 0) return Fail(store_code::kBadPageSize);
    const int32_t k = (p - 6) / 62 - 9;
    if (k < 1 || k > kMaxKeyLength) return Fail(store_code::kBadHeaderKeyLength);
    d.keyLength = k;
    d.base = base;
    d.headerChanged = false;
    d.cursor.Reset();
    base += p;
    if (d.header.highestPage > highest) highest = d.header.highestPage;
  }
  fb->indexRecordSize = base;
  fb->highestIndexRecord = highest;
  for (int i = 0; i < fb->indexCount; ++i) {
    const IndexHeader& h = fb->index[i].header;
    const bool sane = h.highestPage >= 0 && h.freeCount >= 0 && h.keyCount >= 0 && h.rootPage >= 0 &&
                      h.rootPage <= h.highestPage &&
                      (h.firstFree == -1 || (h.firstFree >= 1 && h.firstFree <= h.highestPage));
    if (!sane) return Fail(store_code::kMustRebuild);
  }
  // Pages beyond the end of the file would make the next allocation write far
  // past it; such an index is damaged and gets rebuilt.
  if ((static_cast<int64_t>(highest) + 1) * fb->indexRecordSize > size) return Fail(store_code::kMustRebuild);
  return true;
}

bool ReadDataHeader(FileBlock* fb) {
  uint8_t raw[DataHeader::kSize];
  if (!FileReadAt(fb->dataFile, 0, raw, sizeof raw)) return false;
  fb->data = DataHeader::DecodeFrom(raw);
  if (fb->data.indexCount > kMaxIndexes) return Fail(store_code::kHeaderTooManyIndexes);
  fb->indexCount = fb->data.indexCount;
  // A record length the store could not have written, or records the file does
  // not hold, mean a damaged data file: it must be rebuilt.
  const DataHeader& h = fb->data;
  int64_t size = 0;
  if (!FileSize(fb->dataFile, size)) return false;
  const bool sane = h.recordLength >= DataHeader::kSize && h.recordLength <= kMaxVarRecordLength &&
                    h.highestRecord >= 0 && h.freeCount >= 0 &&
                    (h.firstFree == -1 || (h.firstFree >= 1 && h.firstFree <= h.highestRecord)) &&
                    (static_cast<int64_t>(h.highestRecord) + 1) * h.recordLength <= size;
  if (!sane) return Fail(store_code::kMustRebuild);
  return true;
}

}  // namespace
}  // namespace store

using namespace store;

void CreateFileBlock(std::string_view name, int32_t recordLength, int indexCount, const KeyDescriptors& keys) {
  if (!EnterStore()) return;
  if (recordLength < DataHeader::kSize) {
    Fail(store_code::kRecordLengthTooSmall);
    return;
  }
  if (indexCount > kMaxIndexes) {
    Fail(store_code::kTooManyIndexes);
    return;
  }
  // Longer records could never be opened or rebuilt again.
  if (recordLength > kMaxVarRecordLength) {
    Fail(store_code::kRebuildRecordLength);
    return;
  }
  if (indexCount < 0) {
    Fail(store_code::kTooManyIndexes);
    return;
  }
  for (int i = 0; i < indexCount; ++i) {
    const int k = keys[static_cast<size_t>(i)].keyLength;
    if (k < 1 || k > kMaxKeyLength) {
      Fail(store_code::kBadKeyLength);
      return;
    }
  }
  const FileBlockNames names = MakeFileBlockNames(name);
  DeleteQuietly(names.index);
  DeleteQuietly(names.journal);
  DeleteQuietly(names.data);
  bool indexCreated = false;
  if (!CreateFiles(names, recordLength, indexCount, keys, indexCreated)) {
    DeleteQuietly(names.data);
    if (indexCreated) DeleteQuietly(names.index);
  }
}

void OpenFileBlock(std::string_view name, FileBlock*& fb) {
  if (!EnterStore()) return;
  std::unique_ptr<FileBlock> block(new (std::nothrow) FileBlock);
  if (!block) {
    Fail(store_code::kNoMemoryOpening);
    return;
  }
  const FileBlockNames names = MakeFileBlockNames(name);
  block->dataName = names.data;
  block->indexName = names.index;
  block->journalName = names.journal;
  DiscardLeftoverJournal(names.journal);

  const auto fail = [&block]() {
    CloseQuietly(block->indexFile);
    CloseQuietly(block->dataFile);
  };
  if (!FileOpen(names.data, block->dataFile)) return;
  block->dataFile.readAhead = true;
  if (!ReadDataHeader(block.get())) return fail();
  if (block->indexCount > 0) {
    if (!FileOpen(names.index, block->indexFile)) {
      if (StoreError != store_code::kTooManyOpenFiles && StoreError != store_code::kDeviceNotReady) {
        Fail(store_code::kMustRebuild);
      }
      return fail();
    }
    if (!ReadIndexHeaders(block.get())) return fail();
  }
  if (block->data.modifiedMark == 1) {
    Fail(store_code::kMustRebuild);
    return fail();
  }
  block->data.modifiedMark = 0;
  if (!RegisterOpen(block.get())) return fail();
  block->tag = kFileBlockTag;
  fb = block.release();
}

void FlushFileBlock(FileBlock* fb) {
  if (!EnterFileBlock(fb)) return;
  if (!fb->modified) return;
  if (!WriteEverything(fb, false)) return;
  if (!FileCommit(fb->dataFile)) return;
  if (fb->indexCount > 0 && !FileCommit(fb->indexFile)) return;
  fb->modified = false;
}

void CloseFileBlock(FileBlock*& fb) {
  if (!EnterStore()) return;
  // Only the list decides: a pointer that is not in it is never followed.
  if (!IsOpenFileBlock(fb)) {
    Fail(fb == nullptr ? store_code::kInvalidFileBlock : store_code::kNotOpen);
    return;
  }
  if (!WriteEverything(fb, true)) return;
  DropPages(fb);
  bool closed = true;
  if (fb->indexFile.fd >= 0) closed = FileClose(fb->indexFile) && closed;
  closed = FileClose(fb->dataFile) && closed;
  UnregisterOpen(fb);
  fb->tag = 0;
  delete fb;
  fb = nullptr;
  if (closed) {
    ResetStatus();
  } else {
    Fail(store_code::kCloseFailed);
  }
}

int32_t RecordLength(FileBlock* fb) {
  if (!EnterFileBlock(fb)) return 0;
  return fb->data.recordLength;
}

int IndexCount(FileBlock* fb) {
  if (!EnterFileBlock(fb)) return 0;
  return fb->indexCount;
}

}  // namespace kalvora
