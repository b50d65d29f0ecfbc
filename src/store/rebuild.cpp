// Rebuilding a file block: the data file becomes the save file, its records in
// use are copied one by one into a new file block (dropping free records and
// unreadable chains, which go to the message file), and the indexes are built
// from the copied records. The new data file says in its header how far the
// rebuild got (started, every record in): the save file goes only once every
// record is safe in the new data file, and the data file is unmarked only once
// every index is, so an interrupted rebuild starts again from whichever copy
// holds every record.

#include "store/rebuild.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "store/btree.h"
#include "store/file_block.h"
#include "store/file_io.h"
#include "store/file_names.h"
#include "store/rebuild_keys.h"
#include "store/rebuild_messages.h"
#include "store/status.h"
#include "store/store_check.h"
#include "store/var_scan.h"

namespace kalvora {

using namespace store;

namespace {

constexpr int kProgressEvery = 10;

// Copies the data file to the save file when the two cannot simply be renamed
// (different places named by a third part of the file block name).
Status CopyFile(FileSystem& fs, const std::string& from, const std::string& to) {
  StoreFile in;
  StoreFile out;
  STORE_RETURN_IF_ERROR(FileOpen(fs, from, in));
  std::vector<uint8_t> chunk;
  try {
    chunk.resize(65536);
  } catch (const std::bad_alloc&) {
    (void)FileClose(in);
    return Fail(store_code::kRebuildNoCopyMemory);
  }
  Status s = FileCreate(fs, to, out);
  int64_t at = 0;
  while (s.ok()) {
    size_t got = 0;
    s = FileReadSomeAt(in, at, chunk.data(), chunk.size(), got);
    if (!s.ok() || got == 0) break;
    s = FileWriteAt(out, at, chunk.data(), got);
    at += static_cast<int64_t>(got);
  }
  if (s.ok()) s = FileCommit(out);
  // Closing and removing after a failure: the failure is what counts.
  if (out.fd >= 0) (void)FileClose(out);
  (void)FileClose(in);
  if (!s.ok()) {
    (void)FileDelete(fs, to);
    return s;
  }
  return FileDelete(fs, from);
}

// The header of a data file that is not open; false when it has none (a data file
// created by a rebuild that was stopped before it wrote record 0).
bool PeekDataHeader(FileSystem& fs, const std::string& path, DataHeader& header) {
  StoreFile f;
  if (!FileOpen(fs, path, f, FileAccess::ReadOnly).ok()) return false;
  uint8_t raw[DataHeader::kSize];
  const bool read = FileReadAt(f, 0, raw, sizeof raw).ok();
  (void)FileClose(f);
  if (!read) return false;
  header = DataHeader::DecodeFrom(raw);
  return header.recordLength >= DataHeader::kSize && header.recordLength <= kMaxVarRecordLength;
}

// Makes the save file the copy to rebuild from. A save file that is there already was
// left by a rebuild that was stopped (we hold the block alone, so none is running): the
// data file beside it says which of the two holds every record.
Status MoveToSaveFile(FileSystem& fs, const FileBlockNames& names) {
  if (FileExists(fs, names.save)) {
    DataHeader h;
    if (!FileExists(fs, names.data)) return Status::Ok();
    if (!PeekDataHeader(fs, names.data, h) || h.rebuildState == DataHeader::kRebuildStarted) {
      // The new data file of a rebuild that had not copied every record yet.
      STORE_RETURN_IF_ERROR(FileDelete(fs, names.data));
      if (FileExists(fs, names.index)) (void)FileDelete(fs, names.index);
      SyncDirectoryOf(fs, names.data);
      return Status::Ok();
    }
    // Every record is in the data file (or it is a block used since): the save file is
    // the older copy and must never be taken over it.
    STORE_RETURN_IF_ERROR(FileDelete(fs, names.save));
    SyncDirectoryOf(fs, names.save);
  }
  if (Status s = FileRename(fs, names.data, names.save); s.ok()) {
    SyncDirectoryOf(fs, names.save);
    return Status::Ok();
  }
  if (!names.hasSavePart) return Fail(store_code::kRebuildNoSaveFile);
  if (FileExists(fs, names.index)) (void)FileDelete(fs, names.index);
  STORE_RETURN_IF_ERROR(CopyFile(fs, names.data, names.save));
  SyncDirectoryOf(fs, names.save);
  return Status::Ok();
}

class Rebuild {
 public:
  Rebuild(StoreSession& store, SessionState& session, const RebuildParams& p, const FileBlockNames& names)
      : store_(store), session_(session), p_(p), names_(names), messages_(store.FileSystem(), names.message) {}

  Status Run() {
    FileSystem& fs = store_.FileSystem();
    // Marked and "started" from its first byte on: until the end it never passes for a
    // whole block, and a stopped rebuild knows it is not the copy to keep.
    STORE_RETURN_IF_ERROR(CheckLayout(p_.newRecordLength, p_.indexCount, p_.keys));
    STORE_RETURN_IF_ERROR(
        CreateBlockFiles(fs, names_, p_.newRecordLength, p_.indexCount, p_.keys, 1, DataHeader::kRebuildStarted));
    STORE_RETURN_IF_ERROR(OpenLockedBlock(session_, names_, BlockLock{}, false, true, fb_));
    try {
      raw_.resize(static_cast<size_t>(p_.oldRecordLength));
      record_.resize(static_cast<size_t>(p_.oldRecordLength) + static_cast<size_t>(std::max(0, p_.extraBufferSize)));
    } catch (const std::bad_alloc&) {
      return Fail(store_code::kRebuildNoMemory);
    }
    STORE_RETURN_IF_ERROR(FileOpen(fs, names_.save, save_, FileAccess::ReadOnly));
    save_.readAhead = true;
    STORE_RETURN_IF_ERROR(CopyRecords());
    STORE_RETURN_IF_ERROR(BuildIndexes());
    return Complete();
  }

  // Closes whatever is still open. After a failure nothing more is written: the new
  // block stays marked on disk and is rebuilt at the next start from the copy that
  // holds every record.
  Status Finish(Status outcome) {
    if (save_.fd >= 0) (void)FileClose(save_);
    messages_.Close();
    if (p_.dropped) *p_.dropped = dropped_;
    if (fb_ == nullptr) return outcome;
    if (!outcome.ok()) {
      DiscardFileBlock(fb_);
      fb_ = nullptr;
      return outcome;
    }
    return store_.CloseFileBlock(fb_);
  }

 private:
  void Progress(RebuildPhase phase, int32_t count, bool final) {
    if (p_.progress && (final || count % kProgressEvery == 0)) p_.progress(phase, count, final);
  }
  void Pump() {
    if (p_.processMessages) p_.processMessages();
  }

  Status ReportUnreadable(int32_t position) {
    ++dropped_;
    std::fill(raw_.begin(), raw_.end(), 0);
    size_t got = 0;
    // What cannot be read of the record stays zero in the dump.
    (void)FileReadSomeAt(save_, static_cast<int64_t>(position) * p_.oldRecordLength, raw_.data(), raw_.size(), got);
    return messages_.Report(raw_);
  }

  Status CopyRecords() {
    // The new data file is written front to back: let the sections go out together.
    fb_->dataFile.writeBehind = true;
    int32_t position = 0;
    int32_t count = 0;
    for (;;) {
      Pump();
      // One pass reads the record; only one longer than the buffer is read
      // again once the buffer has grown.
      const int32_t from = position;
      uint32_t length = 0;
      if (Status s = ScanVarRecord(save_, p_.oldRecordLength, position, false, record_, kScanMaxSections, length);
          !s.ok()) {
        if (!s.Is(store_code::kDamagedVarRecord) && !s.Is(store_code::kShortRead)) return s;
        STORE_RETURN_IF_ERROR(ReportUnreadable(position));
        continue;
      }
      if (length == 0) break;
      if (length > record_.size()) {
        try {
          record_.resize(length);
        } catch (const std::bad_alloc&) {
          return Fail(store_code::kRebuildNoMemory);
        }
        position = from;
        STORE_RETURN_IF_ERROR(
            ScanVarRecord(save_, p_.oldRecordLength, position, false, record_, kScanMaxSections, length));
      }
      int32_t added = 0;
      STORE_RETURN_IF_ERROR(store_.AddVarRecord(fb_, std::span<const uint8_t>(record_.data(), length), added));
      ++count;
      Progress(RebuildPhase::DataRecords, count, false);
    }
    Progress(RebuildPhase::DataRecords, count, true);
    // Every record is in: on disk before the header says so, and the header says so
    // before the save file goes.
    fb_->data.rebuildState = DataHeader::kRecordsComplete;
    const Status written = WriteDataHeader(fb_);
    fb_->dataFile.writeBehind = false;
    STORE_RETURN_IF_ERROR(written);
    STORE_RETURN_IF_ERROR(FileCommit(fb_->dataFile));
    STORE_RETURN_IF_ERROR(FileClose(save_));
    STORE_RETURN_IF_ERROR(FileDelete(store_.FileSystem(), names_.save));
    SyncDirectoryOf(store_.FileSystem(), names_.save);
    return Status::Ok();
  }

  // The indexes are on disk before the data header, unmarked and without its rebuild
  // state, says that the block is whole.
  Status Complete() {
    STORE_RETURN_IF_ERROR(WriteBackPages(fb_, false));
    STORE_RETURN_IF_ERROR(WriteIndexHeaders(fb_));
    if (p_.indexCount > 0) STORE_RETURN_IF_ERROR(FileCommit(fb_->indexFile));
    fb_->rebuilding = false;
    fb_->data.rebuildState = 0;
    STORE_RETURN_IF_ERROR(WriteDataHeader(fb_));
    STORE_RETURN_IF_ERROR(FileCommit(fb_->dataFile));
    fb_->dataHeaderChanged = false;
    fb_->modified = false;
    return Status::Ok();
  }

  // The keys of many records are collected first and then given to the indexes
  // one index at a time in key order: an empty index gets its tree built at
  // once, page by page (a file with more keys than one run holds gets the later
  // runs added key by key, each of them sweeping through the tree from left to
  // right). Added in record order, random for most keys, nearly every key would
  // find its leaf outside the few page buffers.
  // The entries are those that adding the records' keys in turn gives: equal
  // keys are ordered by reference, as an index with duplicates keeps them; of
  // equal keys in an index without them the first record's is taken. Only the
  // shape of the trees differs.
  static constexpr size_t kKeysPerRun = size_t{1} << 18;  // 6 MB, twice that while sorting

  Status AddPendingKeys(std::vector<PendingKeys>& pending) {
    for (int j = 1; j <= p_.indexCount; ++j) {
      PendingKeys& keys = pending[static_cast<size_t>(j - 1)];
      try {
        keys.Sort();
      } catch (const std::bad_alloc&) {
        return Fail(store_code::kRebuildNoMemory);
      }
      const IndexDescriptor& d = fb_->index[j - 1];
      if (d.header.rootPage == 0) {
        keys.DropRefused(d.keyLength, d.header.duplicates != 0);
        STORE_RETURN_IF_ERROR(LoadIndex(fb_, j, keys.Size(), [&keys](size_t i, IndexEntry& e) { keys.Entry(i, e); }));
      } else {
        IndexEntry e;
        for (size_t i = 0; i < keys.Size(); ++i) {
          keys.Entry(i, e);
          const Status s = store_.AddKey(fb_, j, e.Key(), e.reference);
          // A key an index without duplicates holds already is simply not added;
          // a file error, though, must not pass as a finished rebuild.
          if (!s.ok() && !s.Is(store_code::kEntryExists) && !s.Is(store_code::kKeyTooLong)) return s;
        }
      }
      keys.Clear();
    }
    return Status::Ok();
  }

  Status BuildIndexes() {
    int32_t used = 0;
    STORE_RETURN_IF_ERROR(store_.UsedRecords(fb_, used));
    std::vector<uint8_t> head(static_cast<size_t>(p_.newRecordLength));
    std::vector<uint8_t> data;
    std::vector<PendingKeys> pending(static_cast<size_t>(std::max(0, p_.indexCount)));
    try {
      data.resize(kMaxVarRecordLength);
      // At most one key per section and index (and no more than a run holds).
      const size_t expected = std::min(static_cast<size_t>(std::max(0, used)), kKeysPerRun);
      for (PendingKeys& keys : pending) keys.Reserve(expected);
    } catch (const std::bad_alloc&) {
      return Fail(store_code::kRebuildNoMemory);
    }
    int32_t count = 0;
    size_t inRun = 0;
    for (int32_t i = 1; i <= used; ++i) {
      Pump();
      STORE_RETURN_IF_ERROR(store_.GetRecord(fb_, i, head));
      if (head[0] != 0 || head[1] != 0 || head[2] != 0 || head[3] != 0) continue;  // a continuation section
      size_t length = 0;
      STORE_RETURN_IF_ERROR(store_.GetVarRecord(fb_, i, data, length));
      ++count;
      Progress(RebuildPhase::Indexes, count, false);
      for (int j = 1; j <= p_.indexCount && p_.keyBuilder; ++j) {
        const std::string key = p_.keyBuilder(std::span<const uint8_t>(data.data(), length), j);
        if (key.empty()) continue;
        try {
          pending[static_cast<size_t>(j - 1)].Add(std::string_view(key).substr(0, kMaxKeyLength), i);
        } catch (const std::bad_alloc&) {
          return Fail(store_code::kRebuildNoMemory);
        }
        ++inRun;
      }
      // A run ends only between records, so that it holds all keys of its records.
      if (inRun >= kKeysPerRun) {
        STORE_RETURN_IF_ERROR(AddPendingKeys(pending));
        inRun = 0;
      }
    }
    STORE_RETURN_IF_ERROR(AddPendingKeys(pending));
    Progress(RebuildPhase::Indexes, count, true);
    return Status::Ok();
  }

  StoreSession& store_;
  SessionState& session_;
  const RebuildParams& p_;
  const FileBlockNames& names_;
  RebuildMessages messages_;
  FileBlock* fb_ = nullptr;
  StoreFile save_;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> record_;
  int32_t dropped_ = 0;
};

}  // namespace

Status StoreSession::RebuildFileBlock(const RebuildParams& params) {
  STORE_RETURN_IF_ERROR(state_->Enter());
  if (params.oldRecordLength > kMaxVarRecordLength || params.newRecordLength > kMaxVarRecordLength) {
    return Fail(store_code::kRebuildRecordLength);
  }
  if (params.oldRecordLength < DataHeader::kSize || params.newRecordLength < DataHeader::kSize) {
    return Fail(store_code::kRecordLengthTooSmall);
  }
  uint8_t* section = nullptr;
  STORE_RETURN_IF_ERROR(
      state_->SectionBuffer(static_cast<size_t>(std::max(params.oldRecordLength, params.newRecordLength)), section));
  const FileBlockNames names = MakeFileBlockNames(params.name);
  if (params.dropped) *params.dropped = 0;
  // Nothing to rebuild from: no lock file is left behind for a block that is not there.
  if (!FileExists(*state_->fs, names.data) && !FileExists(*state_->fs, names.save)) {
    return Fail(store_code::kRebuildNoSaveFile);
  }
  // Held alone from the first look to the last write; a block that another process
  // has open is in use, not broken, and is never pulled away from under it.
  BlockLock lock;
  STORE_RETURN_IF_ERROR(lock.Acquire(*state_->fs, names, true, state_->lockWaitMs));
  if (params.onlyWhenBroken) {
    FileBlock* probe = nullptr;
    if (OpenLockedBlock(*state_, names, BlockLock{}, false, false, probe).ok()) {
      Status whole = store::CheckFileBlock(probe);
      if (whole.ok() && params.wholeCheck) whole = params.wholeCheck(probe);
      (void)CloseFileBlock(probe);  // nothing changed: nothing to write
      if (whole.ok()) return Status::Ok();
    }
  }
  if (params.started) params.started();
  STORE_RETURN_IF_ERROR(MoveToSaveFile(*state_->fs, names));
  Rebuild rebuild(*this, *state_, params, names);
  const Status outcome = rebuild.Run();
  return rebuild.Finish(outcome);
}

}  // namespace kalvora
