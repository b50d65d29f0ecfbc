// Creating, opening, flushing and closing file blocks.

#include "store/file_block.h"

#include <memory>
#include <new>
#include <vector>

#include "store/block_lock.h"
#include "store/file_names.h"
#include "store/page_cache.h"
#include "store/store_check.h"
#include "store/status.h"

namespace kalvora {
namespace store {

Status MayWrite(FileBlock* fb) {
  // A block opened for reading is changed only by a writer that holds it alone.
  if (!fb->dataFile.writable || (fb->indexCount > 0 && !fb->indexFile.writable)) {
    return Fail(store_code::kAccessDenied);
  }
  if (fb->shared) STORE_RETURN_IF_ERROR(fb->lock.Upgrade(fb->session->lockWaitMs));
  return Status::Ok();
}

Status MarkModified(FileBlock* fb) {
  ++fb->changes;
  if (fb->modified) return Status::Ok();
  STORE_RETURN_IF_ERROR(MayWrite(fb));
  const uint8_t one = 1;
  STORE_RETURN_IF_ERROR(FileWriteAt(fb->dataFile, DataHeader::kModifiedMarkOffset, &one, 1));
  fb->modified = true;
  return Status::Ok();
}

Status WriteDataHeader(FileBlock* fb) {
  uint8_t raw[DataHeader::kSize];
  DataHeader h = fb->data;
  // A block being rebuilt stays marked until its last index is on disk, one whose change
  // failed halfway until it is rebuilt.
  h.modifiedMark = fb->rebuilding || fb->failedChange ? 1 : 0;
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

namespace {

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
                   const KeyDescriptors& keys, uint8_t modifiedMark, uint8_t rebuildState, bool& indexCreated) {
  StoreFile data;
  STORE_RETURN_IF_ERROR(FileCreate(fs, names.data, data));
  DataHeader h;
  h.recordLength = recordLength;
  h.indexCount = indexCount;
  h.modifiedMark = modifiedMark;
  h.rebuildState = rebuildState;
  // Record 0 goes out in one write: a data file is either empty or has its header, so that
  // a rebuild interrupted here never finds a header of zeros.
  std::vector<uint8_t> first(static_cast<size_t>(recordLength), 0);
  h.EncodeTo(first.data());
  Status s = FileWriteAt(data, 0, first.data(), first.size());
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

Status CheckLayout(int32_t recordLength, int indexCount, const KeyDescriptors& keys) {
  if (recordLength < DataHeader::kSize) return Fail(store_code::kRecordLengthTooSmall);
  if (indexCount > kMaxIndexes) return Fail(store_code::kTooManyIndexes);
  // Longer records could never be opened or rebuilt again.
  if (recordLength > kMaxVarRecordLength) return Fail(store_code::kRebuildRecordLength);
  if (indexCount < 0) return Fail(store_code::kTooManyIndexes);
  for (int i = 0; i < indexCount; ++i) {
    const int k = keys[static_cast<size_t>(i)].keyLength;
    if (k < 1 || k > kMaxKeyLength) return Fail(store_code::kBadKeyLength);
  }
  return Status::Ok();
}

Status CreateBlockFiles(FileSystem& fs, const FileBlockNames& names, int32_t recordLength, int indexCount,
                        const KeyDescriptors& keys, uint8_t modifiedMark, uint8_t rebuildState) {
  DeleteQuietly(fs, names.index);
  DeleteQuietly(fs, names.journal);
  DeleteQuietly(fs, names.data);
  bool indexCreated = false;
  const Status s = CreateFiles(fs, names, recordLength, indexCount, keys, modifiedMark, rebuildState, indexCreated);
  if (!s.ok()) {
    DeleteQuietly(fs, names.data);
    if (indexCreated) DeleteQuietly(fs, names.index);
  }
  return s;
}

Status OpenLockedBlock(SessionState& session, const FileBlockNames& names, BlockLock&& lock, bool shared,
                       bool rebuilding, FileBlock*& fb) {
  std::unique_ptr<FileBlock> block(new (std::nothrow) FileBlock);
  if (!block) return Fail(store_code::kNoMemoryOpening);
  FileSystem& fs = *session.fs;
  block->session = &session;
  block->dataName = names.data;
  block->indexName = names.index;
  block->journalName = names.journal;
  block->lock = std::move(lock);
  block->shared = shared;
  if (!shared) DiscardLeftoverJournal(fs, names.journal);

  const auto fail = [&block](Status s) {
    CloseQuietly(block->indexFile);
    CloseQuietly(block->dataFile);
    return s;
  };
  // A reader may find files it cannot write (a data directory without write access); it
  // can read them all the same, and only a change is refused.
  const FileAccess access = shared ? FileAccess::ReadWriteIfAllowed : FileAccess::ReadWrite;
  STORE_RETURN_IF_ERROR(FileOpen(fs, names.data, block->dataFile, access));
  block->dataFile.readAhead = true;
  if (Status s = ReadDataHeader(block.get()); !s.ok()) return fail(s);
  // Changes that were not flushed, or a rebuild that did not finish: whatever the index
  // file holds, the block must be rebuilt.
  if (!rebuilding && (block->data.modifiedMark == 1 || block->data.rebuildState != 0)) {
    return fail(Fail(store_code::kMustRebuild));
  }
  if (block->indexCount > 0) {
    if (Status s = FileOpen(fs, names.index, block->indexFile, access); !s.ok()) {
      if (!s.Is(store_code::kTooManyOpenFiles) && !s.Is(store_code::kDeviceNotReady)) {
        s = Fail(store_code::kMustRebuild);
      }
      return fail(s);
    }
    // Mapped like the data file: a day's walks through four files' indexes need more pages
    // than the 8 buffers hold, and a page read again is then a copy, not a system call.
    block->indexFile.readAhead = true;
    if (Status s = ReadIndexHeaders(block.get()); !s.ok()) return fail(s);
  }
  if (rebuilding) {
    // The rebuild's own new block: marked on disk from its creation on.
    block->rebuilding = true;
    block->modified = true;
  }
  block->data.modifiedMark = 0;
  if (Status s = session.RegisterOpen(block.get()); !s.ok()) return fail(s);
  block->tag = kFileBlockTag;
  fb = block.release();
  return Status::Ok();
}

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
  STORE_RETURN_IF_ERROR(CheckLayout(recordLength, indexCount, keys));
  store::FileSystem& fs = *state_->fs;
  const FileBlockNames names = MakeFileBlockNames(name);
  // Nothing of the block is touched before its lock is held alone.
  BlockLock lock;
  STORE_RETURN_IF_ERROR(lock.Acquire(fs, names, true, state_->lockWaitMs));
  return CreateBlockFiles(fs, names, recordLength, indexCount, keys, 0, 0);
}

Status StoreSession::CreateNewFileBlock(std::string_view name, int32_t recordLength, int indexCount,
                                        const KeyDescriptors& keys) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  STORE_RETURN_IF_ERROR(CheckLayout(recordLength, indexCount, keys));
  store::FileSystem& fs = *state_->fs;
  const FileBlockNames names = MakeFileBlockNames(name);
  BlockLock lock;
  STORE_RETURN_IF_ERROR(lock.Acquire(fs, names, true, state_->lockWaitMs));
  if (FileExists(fs, names.data) || FileExists(fs, names.save)) return Status::Ok();
  return CreateBlockFiles(fs, names, recordLength, indexCount, keys, 0, 0);
}

Status StoreSession::OpenFileBlock(std::string_view name, FileBlock*& fb, OpenMode mode) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  const FileBlockNames names = MakeFileBlockNames(name);
  const bool shared = mode == OpenMode::Shared;
  BlockLock lock;
  STORE_RETURN_IF_ERROR(lock.Acquire(*state_->fs, names, !shared, state_->lockWaitMs));
  STORE_RETURN_IF_ERROR(OpenLockedBlock(*state_, names, std::move(lock), shared, false, fb));
  // A save file beside a block that opens whole is older than the block: the rebuild
  // that left it had finished its copy (or the block has been changed since). Only a
  // writer, holding the block alone, may take it away.
  if (!shared && FileExists(*state_->fs, names.save)) DeleteQuietly(*state_->fs, names.save);
  return Status::Ok();
}

void StoreSession::SetLockWait(int milliseconds) { state_->lockWaitMs = milliseconds; }

int StoreSession::LockWait() const { return state_->lockWaitMs; }

Status StoreSession::FlushFileBlock(FileBlock* fb) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  if (!fb->modified) {
    if (fb->shared) fb->lock.Downgrade();
    return Status::Ok();
  }
  // The indexes are on disk before the data header says the block is whole again.
  STORE_RETURN_IF_ERROR(WriteBackPages(fb, false));
  STORE_RETURN_IF_ERROR(WriteIndexHeaders(fb));
  if (fb->indexCount > 0) STORE_RETURN_IF_ERROR(FileCommit(fb->indexFile));
  STORE_RETURN_IF_ERROR(WriteDataHeader(fb));
  fb->data.modifiedMark = 0;
  fb->dataHeaderChanged = false;
  STORE_RETURN_IF_ERROR(FileCommit(fb->dataFile));
  fb->modified = false;
  if (fb->shared) fb->lock.Downgrade();
  return Status::Ok();
}

Status StoreSession::CloseFileBlock(FileBlock*& fb) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  // Only the list decides: a pointer that is not in it is never followed.
  if (!state_->IsOpenFileBlock(fb)) {
    return Fail(fb == nullptr ? store_code::kInvalidFileBlock : store_code::kNotOpen);
  }
  // A reader writes only what it changed: the header on disk may be a writer's newer one.
  if (fb->modified || !fb->shared) STORE_RETURN_IF_ERROR(WriteEverything(fb, true));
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

bool StoreSession::Writable(FileBlock* fb) const {
  if (!state_->EnterFileBlock(fb).ok()) return false;
  return fb->dataFile.writable && (fb->indexCount == 0 || fb->indexFile.writable);
}

Status StoreSession::CheckFileBlock(FileBlock* fb) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  return store::CheckFileBlock(fb);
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
