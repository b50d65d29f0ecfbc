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

Status MarkModified(FileBlock* fb) {
  if (fb->modified) return Status::Ok();
  const uint8_t one = 1;
  STORE_RETURN_IF_ERROR(FileWriteAt(fb->dataFile, DataHeader::kModifiedMarkOffset, &one, 1));
  fb->modified = true;
  return Status::Ok();
}

namespace {

Status WriteDataHeader(FileBlock* fb) {
  uint8_t raw[DataHeader::kSize];
  DataHeader h = fb->data;
  h.modifiedMark = 0;
  h.EncodeTo(raw);
  return FileWriteAt(fb->dataFile, 0, raw, sizeof raw);
}

Status WriteIndexHeaders(FileBlock* fb) {
  for (int i = 0; i < fb->indexCount; ++i) {
    IndexDescriptor& d = fb->index[i];
    if (!d.headerChanged) continue;
    uint8_t raw[IndexHeader::kSize];
    d.header.EncodeTo(raw);
    STORE_RETURN_IF_ERROR(FileWriteAt(fb->indexFile, d.base, raw, sizeof raw));
    d.headerChanged = false;
  }
  return Status::Ok();
}

// Writes pages, index headers and the data header (mark 0).
Status WriteEverything(FileBlock* fb, bool dropPages) {
  STORE_RETURN_IF_ERROR(WriteBackPages(fb, dropPages));
  STORE_RETURN_IF_ERROR(WriteIndexHeaders(fb));
  STORE_RETURN_IF_ERROR(WriteDataHeader(fb));
  fb->data.modifiedMark = 0;
  fb->dataHeaderChanged = false;
  return Status::Ok();
}

// Closing after a failure: the failure is what the caller hears about.
void CloseQuietly(StoreFile& f) {
  if (f.fd >= 0) (void)FileClose(f);
}

// Removing what may not be there: only what is there afterwards would matter.
void DeleteQuietly(FileSystem& fs, const std::string& path) { (void)FileDelete(fs, path); }

// A journal is left only by a mode this program never switches on; its images
// are not trusted, so a leftover journal counts as empty and goes.
void DiscardLeftoverJournal(FileSystem& fs, const std::string& journal) {
  if (FileExists(fs, journal)) DeleteQuietly(fs, journal);
}

Status CreateFiles(FileSystem& fs, const FileBlockNames& names, int32_t recordLength, int indexCount,
                   const KeyDescriptors& keys, bool& indexCreated) {
  StoreFile data;
  STORE_RETURN_IF_ERROR(FileCreate(fs, names.data, data));
  DataHeader h;
  h.recordLength = recordLength;
  h.indexCount = indexCount;
  uint8_t raw[DataHeader::kSize];
  h.EncodeTo(raw);
  Status s = FileWriteZerosAt(data, 0, static_cast<size_t>(recordLength));
  if (s.ok()) s = FileWriteAt(data, 0, raw, sizeof raw);
  if (!s.ok()) {
    CloseQuietly(data);
    return s;
  }
  STORE_RETURN_IF_ERROR(FileClose(data));
  if (indexCount == 0) return Status::Ok();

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
  STORE_RETURN_IF_ERROR(FileCreate(fs, names.index, index));
  indexCreated = true;
  s = FileWriteZerosAt(index, 0, static_cast<size_t>(recordSize));
  for (int i = 0; s.ok() && i < indexCount; ++i) {
    uint8_t ir[IndexHeader::kSize];
    headers[static_cast<size_t>(i)].EncodeTo(ir);
    s = FileWriteAt(index, bases[static_cast<size_t>(i)], ir, sizeof ir);
  }
  if (!s.ok()) {
    CloseQuietly(index);
    return s;
  }
  return FileClose(index);
}

// Reads the index headers and checks them against the file: P must be of the
// form 62 * K + 564, and every page the headers name must lie inside the file.
Status ReadIndexHeaders(FileBlock* fb) {
  int64_t size = 0;
  STORE_RETURN_IF_ERROR(FileSize(fb->indexFile, size));
  int64_t base = 0;
  int32_t highest = 0;
  for (int i = 0; i < fb->indexCount; ++i) {
    IndexDescriptor& d = fb->index[i];
    uint8_t raw[IndexHeader::kSize];
    STORE_RETURN_IF_ERROR(FileReadAt(fb->indexFile, base, raw, sizeof raw));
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
  return Status::Ok();
}

Status ReadDataHeader(FileBlock* fb) {
  uint8_t raw[DataHeader::kSize];
  STORE_RETURN_IF_ERROR(FileReadAt(fb->dataFile, 0, raw, sizeof raw));
  fb->data = DataHeader::DecodeFrom(raw);
  if (fb->data.indexCount > kMaxIndexes) return Fail(store_code::kHeaderTooManyIndexes);
  fb->indexCount = fb->data.indexCount;
  // A record length the store could not have written, or records the file does
  // not hold, mean a damaged data file: it must be rebuilt.
  const DataHeader& h = fb->data;
  int64_t size = 0;
  STORE_RETURN_IF_ERROR(FileSize(fb->dataFile, size));
  const bool sane = h.recordLength >= DataHeader::kSize && h.recordLength <= kMaxVarRecordLength &&
                    h.highestRecord >= 0 && h.freeCount >= 0 &&
                    (h.firstFree == -1 || (h.firstFree >= 1 && h.firstFree <= h.highestRecord)) &&
                    (static_cast<int64_t>(h.highestRecord) + 1) * h.recordLength <= size;
  if (!sane) return Fail(store_code::kMustRebuild);
  return Status::Ok();
}

}  // namespace

// Closes the files of a file block that could not be closed properly and lets
// it go; its data file stays marked, so the next start rebuilds it.
void DiscardFileBlock(FileBlock* fb) {
  DropPages(fb);
  CloseQuietly(fb->indexFile);
  CloseQuietly(fb->dataFile);
  fb->session->UnregisterOpen(fb);
  fb->tag = 0;
  delete fb;
}

}  // namespace store

using namespace store;

Status StoreSession::CreateFileBlock(std::string_view name, int32_t recordLength, int indexCount,
                                     const KeyDescriptors& keys) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  if (recordLength < DataHeader::kSize) return Fail(store_code::kRecordLengthTooSmall);
  if (indexCount > kMaxIndexes) return Fail(store_code::kTooManyIndexes);
  // Longer records could never be opened or rebuilt again.
  if (recordLength > kMaxVarRecordLength) return Fail(store_code::kRebuildRecordLength);
  if (indexCount < 0) return Fail(store_code::kTooManyIndexes);
  for (int i = 0; i < indexCount; ++i) {
    const int k = keys[static_cast<size_t>(i)].keyLength;
    if (k < 1 || k > kMaxKeyLength) return Fail(store_code::kBadKeyLength);
  }
  store::FileSystem& fs = *state_->fs;
  const FileBlockNames names = MakeFileBlockNames(name);
  DeleteQuietly(fs, names.index);
  DeleteQuietly(fs, names.journal);
  DeleteQuietly(fs, names.data);
  bool indexCreated = false;
  const Status s = CreateFiles(fs, names, recordLength, indexCount, keys, indexCreated);
  if (!s.ok()) {
    DeleteQuietly(fs, names.data);
    if (indexCreated) DeleteQuietly(fs, names.index);
  }
  return s;
}

Status StoreSession::OpenFileBlock(std::string_view name, FileBlock*& fb) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  std::unique_ptr<FileBlock> block(new (std::nothrow) FileBlock);
  if (!block) return Fail(store_code::kNoMemoryOpening);
  store::FileSystem& fs = *state_->fs;
  const FileBlockNames names = MakeFileBlockNames(name);
  block->session = state_.get();
  block->dataName = names.data;
  block->indexName = names.index;
  block->journalName = names.journal;
  DiscardLeftoverJournal(fs, names.journal);

  const auto fail = [&block](Status s) {
    CloseQuietly(block->indexFile);
    CloseQuietly(block->dataFile);
    return s;
  };
  STORE_RETURN_IF_ERROR(FileOpen(fs, names.data, block->dataFile));
  block->dataFile.readAhead = true;
  if (Status s = ReadDataHeader(block.get()); !s.ok()) return fail(s);
  if (block->indexCount > 0) {
    if (Status s = FileOpen(fs, names.index, block->indexFile); !s.ok()) {
      if (!s.Is(store_code::kTooManyOpenFiles) && !s.Is(store_code::kDeviceNotReady)) {
        s = Fail(store_code::kMustRebuild);
      }
      return fail(s);
    }
    if (Status s = ReadIndexHeaders(block.get()); !s.ok()) return fail(s);
  }
  if (block->data.modifiedMark == 1) return fail(Fail(store_code::kMustRebuild));
  block->data.modifiedMark = 0;
  if (Status s = state_->RegisterOpen(block.get()); !s.ok()) return fail(s);
  block->tag = kFileBlockTag;
  fb = block.release();
  return Status::Ok();
}

Status StoreSession::FlushFileBlock(FileBlock* fb) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  if (!fb->modified) return Status::Ok();
  STORE_RETURN_IF_ERROR(WriteEverything(fb, false));
  STORE_RETURN_IF_ERROR(FileCommit(fb->dataFile));
  if (fb->indexCount > 0) STORE_RETURN_IF_ERROR(FileCommit(fb->indexFile));
  fb->modified = false;
  return Status::Ok();
}

Status StoreSession::CloseFileBlock(FileBlock*& fb) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  // Only the list decides: a pointer that is not in it is never followed.
  if (!state_->IsOpenFileBlock(fb)) {
    return Fail(fb == nullptr ? store_code::kInvalidFileBlock : store_code::kNotOpen);
  }
  STORE_RETURN_IF_ERROR(WriteEverything(fb, true));
  DropPages(fb);
  bool closed = true;
  if (fb->indexFile.fd >= 0) closed = FileClose(fb->indexFile).ok() && closed;
  closed = FileClose(fb->dataFile).ok() && closed;
  state_->UnregisterOpen(fb);
  fb->tag = 0;
  delete fb;
  fb = nullptr;
  return closed ? Status::Ok() : Fail(store_code::kCloseFailed);
}

Status StoreSession::RecordLength(FileBlock* fb, int32_t& length) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  length = fb->data.recordLength;
  return Status::Ok();
}

Status StoreSession::IndexCount(FileBlock* fb, int& count) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  count = fb->indexCount;
  return Status::Ok();
}

}  // namespace kalvora
