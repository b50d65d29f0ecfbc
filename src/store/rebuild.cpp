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
bool CopyFile(const std::string& from, const std::string& to) {
  StoreFile in;
  StoreFile out;
  if (!FileOpen(from, in)) return false;
  std::vector<uint8_t> chunk;
  try {
    chunk.resize(65536);
  } catch (const std::bad_alloc&) {
    FileClose(in);
    return Fail(store_code::kRebuildNoCopyMemory);
  }
  bool ok = FileCreate(to, out);
  int64_t at = 0;
  while (ok) {
    size_t got = 0;
    ok = FileReadSomeAt(in, at, chunk.data(), chunk.size(), got);
    if (!ok || got == 0) break;
    ok = FileWriteAt(out, at, chunk.data(), got);
    at += static_cast<int64_t>(got);
  }
  if (ok) ok = FileCommit(out);
  const bool okBefore = ok;
  const uint16_t err = StoreError;
  if (out.fd >= 0) FileClose(out);
  FileClose(in);
  if (!okBefore) {
    FileDelete(to);
    return Fail(err);
  }
  ResetStatus();
  return FileDelete(from);
}

bool MoveToSaveFile(const FileBlockNames& names) {
  // A data file that another opening holds (this process or another one) is
  // in use, not broken: renaming it would pull it away from under its user.
  if (FileExists(names.data)) {
    StoreFile probe;
    if (!FileOpen(names.data, probe)) return false;
    FileClose(probe);
  }
  if (FileRename(names.data, names.save)) return true;
  // A save file left by an earlier rebuild that did not finish holds the data.
  if (FileExists(names.save)) {
    ResetStatus();
    return true;
  }
  if (!names.hasSavePart) return Fail(store_code::kRebuildNoSaveFile);
  ResetStatus();
  if (FileExists(names.index)) FileDelete(names.index);
  ResetStatus();
  return CopyFile(names.data, names.save);
}

class Rebuild {
 public:
  Rebuild(const RebuildParams& p, const FileBlockNames& names) : p_(p), names_(names), messages_(names.message) {}

  bool Run() {
    CreateFileBlock(p_.name, p_.newRecordLength, p_.indexCount, p_.keys);
    if (!StoreOk) return false;
    OpenFileBlock(p_.name, fb_);
    if (!StoreOk) return false;
    try {
      raw_.resize(static_cast<size_t>(p_.oldRecordLength));
      record_.resize(static_cast<size_t>(p_.oldRecordLength) + static_cast<size_t>(std::max(0, p_.extraBufferSize)));
    } catch (const std::bad_alloc&) {
      return Fail(store_code::kRebuildNoMemory);
    }
    if (!FileOpen(names_.save, save_)) return false;
    save_.readAhead = true;
    return CopyRecords() && BuildIndexes();
  }

  // Closes whatever is still open; keeps the code of the first failure.
  void Finish() {
    const bool ok = StoreOk;
    const uint16_t err = StoreError;
    if (save_.fd >= 0) FileClose(save_);
    messages_.Close();
    const bool created = fb_ != nullptr;
    if (created) CloseFileBlock(fb_);
    if (!ok) {
      // Closing wrote a proper header: the half-built file block would open
      // next time as if it were complete, and the save file would never be
      // read again. Mark it as not closed properly, so that it gets rebuilt.
      if (created) MarkUnfinished();
      Fail(err);
    }
  }

  void MarkUnfinished() {
    StoreFile data;
    if (FileOpen(names_.data, data)) {
      const uint8_t one = 1;
      FileWriteAt(data, DataHeader::kModifiedMarkOffset, &one, 1);
      FileClose(data);
    }
    if (p_.indexCount > 0 && FileExists(names_.index)) FileDelete(names_.index);
  }

 private:
  void Progress(RebuildPhase phase, int32_t count, bool final) {
    if (p_.progress && (final || count % kProgressEvery == 0)) p_.progress(phase, count, final);
  }
  void Pump() {
    if (p_.processMessages) p_.processMessages();
  }

  bool ReportUnreadable(int32_t position) {
    std::fill(raw_.begin(), raw_.end(), 0);
    size_t got = 0;
    FileReadSomeAt(save_, static_cast<int64_t>(position) * p_.oldRecordLength, raw_.data(), raw_.size(), got);
    ResetStatus();
    return messages_.Report(raw_);
  }

  bool CopyRecords() {
    // The new data file is written front to back: let the sections go out together.
    fb_->dataFile.writeBehind = true;
    int32_t position = 0;
    int32_t count = 0;
    for (;;) {
      Pump();
      // One pass reads the record; only one longer than the buffer is read
      // again once the buffer has grown.
      const int32_t from = position;
      const uint32_t length = ScanVarRecord(save_, p_.oldRecordLength, position, false, record_, kScanMaxSections);
      if (!StoreOk) {
        if (StoreError != store_code::kDamagedVarRecord && StoreError != store_code::kShortRead) return false;
        if (!ReportUnreadable(position)) return false;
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
        ScanVarRecord(save_, p_.oldRecordLength, position, false, record_, kScanMaxSections);
        if (!StoreOk) return false;
      }
      AddVarRecord(fb_, std::span<const uint8_t>(record_.data(), length));
      if (!StoreOk) return false;
      ++count;
      Progress(RebuildPhase::DataRecords, count, false);
    }
    Progress(RebuildPhase::DataRecords, count, true);
    FlushFileBlock(fb_);
    fb_->dataFile.writeBehind = false;
    if (!StoreOk) return false;
    // The indexes are still to come: until they are complete the file block
    // must not pass for a whole one, even once the save file is gone.
    if (!MarkModified(fb_) || !FileCommit(fb_->dataFile)) return false;
    if (!FileClose(save_)) return false;
    return FileDelete(names_.save);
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

  bool AddPendingKeys(std::vector<PendingKeys>& pending) {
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
        if (!LoadIndex(fb_, j, keys.Size(), [&keys](size_t i, IndexEntry& e) { keys.Entry(i, e); })) return false;
      } else {
        IndexEntry e;
        for (size_t i = 0; i < keys.Size(); ++i) {
          keys.Entry(i, e);
          AddKey(fb_, j, e.Key(), e.reference);
          // A key an index without duplicates holds already is simply not added;
          // a file error, though, must not pass as a finished rebuild.
          if (!StoreOk && StoreError != store_code::kEntryExists && StoreError != store_code::kKeyTooLong) return false;
        }
      }
      keys.Clear();
    }
    ResetStatus();
    return true;
  }

  bool BuildIndexes() {
    const int32_t used = UsedRecords(fb_);
    if (!StoreOk) return false;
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
      GetRecord(fb_, i, head);
      if (!StoreOk) return false;
      if (head[0] != 0 || head[1] != 0 || head[2] != 0 || head[3] != 0) continue;  // a continuation section
      const size_t length = GetVarRecord(fb_, i, data);
      if (!StoreOk) return false;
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
        if (!AddPendingKeys(pending)) return false;
        inRun = 0;
      }
    }
    if (!AddPendingKeys(pending)) return false;
    Progress(RebuildPhase::Indexes, count, true);
    return true;
  }

  const RebuildParams& p_;
  const FileBlockNames& names_;
  RebuildMessages messages_;
  FileBlock* fb_ = nullptr;
  StoreFile save_;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> record_;
};

}  // namespace

void RebuildFileBlock(const RebuildParams& params) {
  if (!EnterStore()) return;
  if (params.oldRecordLength > kMaxVarRecordLength || params.newRecordLength > kMaxVarRecordLength) {
    Fail(store_code::kRebuildRecordLength);
    return;
  }
  if (params.oldRecordLength < DataHeader::kSize || params.newRecordLength < DataHeader::kSize) {
    Fail(store_code::kRecordLengthTooSmall);
    return;
  }
  if (SectionBuffer(static_cast<size_t>(std::max(params.oldRecordLength, params.newRecordLength))) == nullptr) return;
  const FileBlockNames names = MakeFileBlockNames(params.name);
  if (!MoveToSaveFile(names)) return;
  Rebuild rebuild(params, names);
  const bool ok = rebuild.Run();
  if (ok) ResetStatus();
  rebuild.Finish();
}

}  // namespace kalvora
