// Records of a data file: allocation from the free chain (a stack: the record
// freed last is handed out first), freeing, reading and writing.

#include "store/data_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/coding.h"
#include "store/file_block.h"
#include "store/status.h"

namespace kalvora {
namespace store {
namespace {

// Record 0 holds the file header, so record 1 starts at byte L. The cast comes before the
// multiplication because the product can pass 32 bits: record 3,000,000 with L = 1000 lies at byte
// 3,000,000,000.
int64_t RecordOffset(const FileBlock* fb, int32_t record) {
  return static_cast<int64_t>(record) * fb->data.recordLength;
}

}  // namespace

// Works out the number first and changes the header only after MarkModified succeeds, so a damaged
// chain is refused with the block untouched. With firstFree 5, freeCount 2 and a link of 3 in
// record 5, the caller gets 5, firstFree becomes 3 and freeCount 1.
Status AllocateRecord(FileBlock* fb, const uint8_t* data, int32_t& record) {
  DataHeader& h = fb->data;
  const DataHeader before = h;
  int32_t number = 0;
  int32_t next = -1;
  if (h.firstFree == -1) {
    if (h.highestRecord == INT32_MAX) return Fail(store_code::kDamagedChain);
    number = h.highestRecord + 1;
  } else {
    if (h.firstFree < 1 || h.firstFree > h.highestRecord) return Fail(store_code::kDamagedChain);
    uint8_t link[4];
    STORE_RETURN_IF_ERROR(FileReadAt(fb->dataFile, RecordOffset(fb, h.firstFree), link, 4));
    next = DecodeLong(link);
    // The link comes from disk and becomes the next firstFree, so it must be -1 or a number
    // already handed out.
    if (next != -1 && (next < 1 || next > h.highestRecord)) return Fail(store_code::kDamagedChain);
    number = h.firstFree;
  }
  STORE_RETURN_IF_ERROR(MarkModified(fb));
  if (h.firstFree == -1) {
    h.highestRecord = number;
  } else {
    h.firstFree = next;
    h.freeCount -= 1;
  }
  if (Status s = FileWriteAt(fb->dataFile, RecordOffset(fb, number), data, static_cast<size_t>(h.recordLength));
      !s.ok()) {
    h = before;  // the record was not written: hand it out again next time
    return s;
  }
  fb->dataHeaderChanged = true;
  record = number;
  return Status::Ok();
}

// Pushes the record onto the free chain by overwriting its first four bytes with the old
// firstFree. The link is written before the header changes, so a failed write leaves the chain in
// memory as it was.
Status FreeRecord(FileBlock* fb, int32_t record) {
  DataHeader& h = fb->data;
  if (record < 1 || record > h.highestRecord) return Fail(store_code::kRecordOutOfRange);
  STORE_RETURN_IF_ERROR(MarkModified(fb));
  uint8_t link[4];
  EncodeLong(link, h.firstFree);
  STORE_RETURN_IF_ERROR(FileWriteAt(fb->dataFile, RecordOffset(fb, record), link, 4));
  h.firstFree = record;
  h.freeCount += 1;
  fb->dataHeaderChanged = true;
  return Status::Ok();
}

// Record 0 may be read here, though WriteRecord refuses it. A record past the end of the file
// comes back as a short read.
Status ReadRecord(FileBlock* fb, int32_t record, uint8_t* buffer) {
  if (record < 0) return Fail(store_code::kShortRead);
  return FileReadAt(fb->dataFile, RecordOffset(fb, record), buffer, static_cast<size_t>(fb->data.recordLength));
}

Status WriteRecord(FileBlock* fb, int32_t record, const uint8_t* data) {
  if (record <= 0) return Fail(store_code::kPutRecordZero);
  // Replacing data in place does not mark the block: a crash leaves it readable as it is.
  STORE_RETURN_IF_ERROR(MayWrite(fb));
  // Counted after MayWrite but before the write: a refusal leaves the count alone, while a failed
  // write, which may have replaced part of the record, makes Change set failedChange.
  ++fb->changes;
  return FileWriteAt(fb->dataFile, RecordOffset(fb, record), data, static_cast<size_t>(fb->data.recordLength));
}

}  // namespace store

using namespace store;

namespace {

// Callers may hand in fewer than L bytes; the rest of the record is zero.
const uint8_t* FullRecord(FileBlock* fb, std::span<const uint8_t> data, std::vector<uint8_t>& scratch) {
  const auto length = static_cast<size_t>(fb->data.recordLength);
  // The result points into the caller's data or into scratch, so both must outlive the write.
  // Bytes beyond L are ignored.
  if (data.size() >= length) return data.data();
  scratch.assign(length, 0);
  std::copy(data.begin(), data.end(), scratch.begin());
  return scratch.data();
}

}  // namespace

Status StoreSession::AddRecord(FileBlock* fb, std::span<const uint8_t> data, int32_t& record) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  std::vector<uint8_t> scratch;
  return Change(fb, [&] { return AllocateRecord(fb, FullRecord(fb, data, scratch), record); });
}

Status StoreSession::DeleteRecord(FileBlock* fb, int32_t record) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  return Change(fb, [&] { return FreeRecord(fb, record); });
}

Status StoreSession::GetRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  const auto length = static_cast<size_t>(fb->data.recordLength);
  if (buffer.size() >= length) return ReadRecord(fb, record, buffer.data());
  // A short buffer still costs a read of the whole record, since ReadRecord fills L bytes; the
  // caller gets the leading part.
  std::vector<uint8_t> scratch(length);
  STORE_RETURN_IF_ERROR(ReadRecord(fb, record, scratch.data()));
  std::copy_n(scratch.begin(), buffer.size(), buffer.begin());
  return Status::Ok();
}

Status StoreSession::PutRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  std::vector<uint8_t> scratch;
  return Change(fb, [&] { return WriteRecord(fb, record, FullRecord(fb, data, scratch)); });
}

Status StoreSession::UsedRecords(FileBlock* fb, int32_t& count) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  // Numbers handed out less those on the free chain: highest 10 with 3 free gives 7.
  count = fb->data.highestRecord - fb->data.freeCount;
  return Status::Ok();
}

}  // namespace kalvora
