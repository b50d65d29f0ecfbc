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

int64_t RecordOffset(const FileBlock* fb, int32_t record) {
  return static_cast<int64_t>(record) * fb->data.recordLength;
}

}  // namespace

bool AllocateRecord(FileBlock* fb, const uint8_t* data, int32_t& record) {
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
    if (!FileReadAt(fb->dataFile, RecordOffset(fb, h.firstFree), link, 4)) return false;
    next = DecodeLong(link);
    if (next != -1 && (next < 1 || next > h.highestRecord)) return Fail(store_code::kDamagedChain);
    number = h.firstFree;
  }
  if (!MarkModified(fb)) return false;
  if (h.firstFree == -1) {
    h.highestRecord = number;
  } else {
    h.firstFree = next;
    h.freeCount -= 1;
  }
  if (!FileWriteAt(fb->dataFile, RecordOffset(fb, number), data, static_cast<size_t>(h.recordLength))) {
    h = before;  // the record was not written: hand it out again next time
    return false;
  }
  fb->dataHeaderChanged = true;
  record = number;
  return true;
}

bool FreeRecord(FileBlock* fb, int32_t record) {
  DataHeader& h = fb->data;
  if (record < 1 || record > h.highestRecord) return Fail(store_code::kRecordOutOfRange);
  if (!MarkModified(fb)) return false;
  uint8_t link[4];
  EncodeLong(link, h.firstFree);
  if (!FileWriteAt(fb->dataFile, RecordOffset(fb, record), link, 4)) return false;
  h.firstFree = record;
  h.freeCount += 1;
  fb->dataHeaderChanged = true;
  return true;
}

bool ReadRecord(FileBlock* fb, int32_t record, uint8_t* buffer) {
  if (record < 0) return Fail(store_code::kShortRead);
  return FileReadAt(fb->dataFile, RecordOffset(fb, record), buffer, static_cast<size_t>(fb->data.recordLength));
}

bool WriteRecord(FileBlock* fb, int32_t record, const uint8_t* data) {
  if (record <= 0) return Fail(store_code::kPutRecordZero);
  return FileWriteAt(fb->dataFile, RecordOffset(fb, record), data, static_cast<size_t>(fb->data.recordLength));
}

}  // namespace store

using namespace store;

namespace {

// Callers may hand in fewer than L bytes; the rest of the record is zero.
const uint8_t* FullRecord(FileBlock* fb, std::span<const uint8_t> data, std::vector<uint8_t>& scratch) {
  const auto length = static_cast<size_t>(fb->data.recordLength);
  if (data.size() >= length) return data.data();
  scratch.assign(length, 0);
  std::copy(data.begin(), data.end(), scratch.begin());
  return scratch.data();
}

}  // namespace

int32_t AddRecord(FileBlock* fb, std::span<const uint8_t> data) {
  if (!EnterFileBlock(fb)) return 0;
  std::vector<uint8_t> scratch;
  int32_t record = 0;
  if (!AllocateRecord(fb, FullRecord(fb, data, scratch), record)) return 0;
  return record;
}

void DeleteRecord(FileBlock* fb, int32_t record) {
  if (!EnterFileBlock(fb)) return;
  FreeRecord(fb, record);
}

void GetRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer) {
  if (!EnterFileBlock(fb)) return;
  const auto length = static_cast<size_t>(fb->data.recordLength);
  if (buffer.size() >= length) {
    ReadRecord(fb, record, buffer.data());
    return;
  }
  std::vector<uint8_t> scratch(length);
  if (ReadRecord(fb, record, scratch.data())) std::copy_n(scratch.begin(), buffer.size(), buffer.begin());
}

void PutRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data) {
  if (!EnterFileBlock(fb)) return;
  std::vector<uint8_t> scratch;
  WriteRecord(fb, record, FullRecord(fb, data, scratch));
}

int32_t UsedRecords(FileBlock* fb) {
  if (!EnterFileBlock(fb)) return 0;
  return fb->data.highestRecord - fb->data.freeCount;
}

}  // namespace kalvora
