// Rebuilding a file block: the data file becomes the save file, its records in
// use are copied one by one into a new file block (dropping free records and
// unreadable chains, which go to the message file), and the indexes are built
// from the copied records. The save file goes only once every record is safe
// in the new data file, so an interrupted rebuild starts again from it.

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

Status MoveToSaveFile(FileSystem& fs, const FileBlockNames& names) {
  // A data file that another opening holds (this process or another one) is
  // in use, not broken: renaming it would pull it away from under its user.
  if (FileExists(fs, names.data)) {
    StoreFile probe;
    STORE_RETURN_IF_ERROR(FileOpen(fs, names.data, probe));
    (void)FileClose(probe);
  }
  if (FileRename(fs, names.data, names.save).ok()) return Status::Ok();
  // A save file left by an earlier rebuild that did not finish holds the data.
  if (FileExists(fs, names.save)) return Status::Ok();
  if (!names.hasSavePart) return Fail(store_code::kRebuildNoSaveFile);
  if (FileExists(fs, names.index)) (void)FileDelete(fs, names.index);
  return CopyFile(fs, names.data, names.save);
}

class Rebuild {
 public:
  Rebuild(StoreSession& store, const RebuildParams& p, const FileBlockNames& names)
      : store_(store), p_(p), names_(names), messages_(store.FileSystem(), names.message) {}

  Status Run() {
    STORE_RETURN_IF_ERROR(store_.CreateFileBlock(p_.name, p_.newRecordLength, p_.indexCount, p_.keys));
    STORE_RETURN_IF_ERROR(store_.OpenFileBlock(p_.name, fb_));
    try {
      raw_.resize(static_cast<size_t>(p_.oldRecordLength));
      record_.resize(static_cast<size_t>(p_.oldRecordLength) + static_cast<size_t>(std::max(0, p_.extraBufferSize)));
    } catch (const std::bad_alloc&) {
      return Fail(store_code::kRebuildNoMemory);
    }
    STORE_RETURN_IF_ERROR(FileOpen(store_.FileSystem(), names_.save, save_));
    save_.readAhead = true;
    STORE_RETURN_IF_ERROR(CopyRecords());
    return BuildIndexes();
  }

  // Closes whatever is still open; the outcome is the run's, or else the closing's.
  Status Finish(Status outcome) {
    if (save_.fd >= 0) (void)FileClose(save_);
    messages_.Close();
    const bool created = fb_ != nullptr;
    Status closed;
    if (created) closed = store_.CloseFileBlock(fb_);
    if (!outcome.ok()) {
      // Closing wrote a proper header: the half-built file block would open
      // next time as if it were complete, and the save file would never be
      // read again. Mark it as not closed properly, so that it gets rebuilt.
      if (created) MarkUnfinished();
      return outcome;
    }
    return closed;
  }

  void MarkUnfinished() {
    FileSystem& fs = store_.FileSystem();
    StoreFile data;
    if (FileOpen(fs, names_.data, data).ok()) {
      const uint8_t one = 1;
      (void)FileWriteAt(data, DataHeader::kModifiedMarkOffset, &one, 1);
      (void)FileClose(data);
    }
    if (p_.indexCount > 0 && FileExists(fs, names_.index)) (void)FileDelete(fs, names_.index);
  }

 private:
  void Progress(RebuildPhase phase, int32_t count, bool final) {
    if (p_.progress && (final || count % kProgressEvery == 0)) p_.progress(phase, count, final);
  }
  void Pump() {
    if (p_.processMessages) p_.processMessages();
  }

  Status ReportUnreadable(int32_t position) {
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
    const Status flushed = store_.FlushFileBlock(fb_);
    fb_->dataFile.writeBehind = false;
    STORE_RETURN_IF_ERROR(flushed);
    // The indexes are still to come: until they are complete the file block
    // must not pass for a whole one, even once the save file is gone.
    STORE_RETURN_IF_ERROR(MarkModified(fb_));
    STORE_RETURN_IF_ERROR(FileCommit(fb_->dataFile));
    STORE_RETURN_IF_ERROR(FileClose(save_));
    return FileDelete(store_.FileSystem(), names_.save);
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
  const RebuildParams& p_;
  const FileBlockNames& names_;
  RebuildMessages messages_;
  FileBlock* fb_ = nullptr;
  StoreFile save_;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> record_;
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
  STORE_RETURN_IF_ERROR(MoveToSaveFile(*state_->fs, names));
  Rebuild rebuild(*this, params, names);
  const Status outcome = rebuild.Run();
  return rebuild.Finish(outcome);
}

}  // namespace kalvora
