// Variable-length records: a chain of fixed-length sections.
//   first section:        data bytes 0 .. L-7, word count at L-6, long link at L-4
//   continuation section: byte 0 = 1, data bytes 1 .. L-7, count, link
// A link of 0 ends the chain. Continuation sections are added first, from the
// last piece backwards, so that each is written once with its final link.

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/coding.h"
#include "store/data_records.h"
#include "store/file_block.h"
#include "store/status.h"

namespace kalvora {
namespace store {
namespace {

struct SectionLayout {
  int32_t length;  // L
  int32_t FirstCapacity() const { return length - 6; }
  int32_t ContinuationCapacity() const { return length - 7; }
  int32_t CountOffset() const { return length - 6; }
  int32_t LinkOffset() const { return length - 4; }
  // The longest chain a record of at most 65520 bytes can have.
  int32_t MaxSections() const {
    const int32_t rest = kMaxVarRecordLength - FirstCapacity();
    return 1 + (rest > 0 ? (rest + ContinuationCapacity() - 1) / ContinuationCapacity() : 0);
  }
};

// Frees sections that a failed operation had already added and hands on the
// failure: it is what the caller must hear of, not a second one on the way back.
Status GiveBack(FileBlock* fb, const std::vector<int32_t>& records, Status failure) {
  for (auto it = records.rbegin(); it != records.rend(); ++it) (void)FreeRecord(fb, *it);
  return failure;
}

// Adds the continuation sections for data[FirstCapacity()..]; link: the first of them or 0.
Status AddContinuations(FileBlock* fb, std::span<const uint8_t> data, int32_t& link, std::vector<int32_t>& added) {
  const SectionLayout s{fb->data.recordLength};
  link = 0;
  if (static_cast<int32_t>(data.size()) <= s.FirstCapacity()) return Status::Ok();
  uint8_t* buf = nullptr;
  STORE_RETURN_IF_ERROR(fb->session->SectionBuffer(static_cast<size_t>(s.length), buf));
  const size_t rest = data.size() - static_cast<size_t>(s.FirstCapacity());
  const auto cap = static_cast<size_t>(s.ContinuationCapacity());
  const size_t pieces = (rest + cap - 1) / cap;
  for (size_t p = pieces; p-- > 0;) {
    const size_t from = static_cast<size_t>(s.FirstCapacity()) + p * cap;
    const size_t n = std::min(cap, data.size() - from);
    std::memset(buf, 0, static_cast<size_t>(s.length));
    buf[0] = 1;
    std::memcpy(buf + 1, data.data() + from, n);
    EncodeWord(buf + s.CountOffset(), static_cast<uint16_t>(n));
    EncodeLong(buf + s.LinkOffset(), link);
    int32_t record = 0;
    if (Status st = AllocateRecord(fb, buf, record); !st.ok()) return GiveBack(fb, added, st);
    added.push_back(record);
    link = record;
  }
  return Status::Ok();
}

void BuildFirstSection(const SectionLayout& s, std::span<const uint8_t> data, int32_t link, uint8_t* buf) {
  const size_t n = std::min(data.size(), static_cast<size_t>(s.FirstCapacity()));
  std::memset(buf, 0, static_cast<size_t>(s.length));
  if (n > 0) std::memcpy(buf, data.data(), n);
  EncodeWord(buf + s.CountOffset(), static_cast<uint16_t>(n));
  EncodeLong(buf + s.LinkOffset(), link);
}

// The sections of the chain starting at `link`, checked before anything is
// freed: a link outside the file, a loop or an impossibly long chain is damage.
Status CollectChain(FileBlock* fb, int32_t first, std::vector<int32_t>& chain) {
  const SectionLayout s{fb->data.recordLength};
  uint8_t* buf = nullptr;
  STORE_RETURN_IF_ERROR(fb->session->SectionBuffer(static_cast<size_t>(s.length), buf));
  int32_t link = first;
  while (link != 0) {
    if (link < 1 || link > fb->data.highestRecord || static_cast<int32_t>(chain.size()) >= s.MaxSections()) {
      return Fail(store_code::kDamagedVarRecord);
    }
    chain.push_back(link);
    STORE_RETURN_IF_ERROR(ReadRecord(fb, link, buf));
    link = DecodeLong(buf + s.LinkOffset());
  }
  std::vector<int32_t> sorted = chain;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return Fail(store_code::kDamagedVarRecord);
  return Status::Ok();
}

Status FreeChain(FileBlock* fb, const std::vector<int32_t>& chain) {
  for (int32_t record : chain) STORE_RETURN_IF_ERROR(FreeRecord(fb, record));
  return Status::Ok();
}

}  // namespace
}  // namespace store

using namespace store;

Status StoreSession::AddVarRecord(FileBlock* fb, std::span<const uint8_t> data, int32_t& record) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  return Change(fb, [&]() -> Status {
    // Longer records could not be read back by the rebuild: refuse them here.
    if (data.size() > static_cast<size_t>(kMaxVarRecordLength)) return Fail(store_code::kDamagedVarRecord);
    const SectionLayout s{fb->data.recordLength};
    std::vector<int32_t> added;
    int32_t link = 0;
    STORE_RETURN_IF_ERROR(AddContinuations(fb, data, link, added));
    uint8_t* buf = nullptr;
    if (Status st = state_->SectionBuffer(static_cast<size_t>(s.length), buf); !st.ok()) return GiveBack(fb, added, st);
    BuildFirstSection(s, data, link, buf);
    int32_t first = 0;
    if (Status st = AllocateRecord(fb, buf, first); !st.ok()) return GiveBack(fb, added, st);
    record = first;
    return Status::Ok();
  });
}

Status StoreSession::GetVarRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer, size_t& length) {
  length = 0;
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  const SectionLayout s{fb->data.recordLength};
  uint8_t* buf = nullptr;
  STORE_RETURN_IF_ERROR(state_->SectionBuffer(static_cast<size_t>(s.length), buf));
  const size_t maximum = std::min(buffer.size(), static_cast<size_t>(kMaxVarRecordLength));
  size_t copied = 0;
  int32_t section = record;
  for (int32_t steps = 0;; ++steps) {
    if (steps >= s.MaxSections()) return Fail(store_code::kDamagedVarRecord);
    STORE_RETURN_IF_ERROR(ReadRecord(fb, section, buf));
    const bool first = steps == 0;
    const int32_t count = DecodeWord(buf + s.CountOffset());
    if (count > (first ? s.FirstCapacity() : s.ContinuationCapacity())) return Fail(store_code::kDamagedVarRecord);
    const size_t n = std::min(maximum - copied, static_cast<size_t>(count));
    if (n > 0) std::memcpy(buffer.data() + copied, buf + (first ? 0 : 1), n);
    copied += n;
    const int32_t link = DecodeLong(buf + s.LinkOffset());
    if (link == 0 || copied >= maximum) break;
    if (link < 1 || link > fb->data.highestRecord) return Fail(store_code::kDamagedVarRecord);
    section = link;
  }
  length = copied;
  return Status::Ok();
}

Status StoreSession::PutVarRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  return Change(fb, [&]() -> Status {
    if (data.size() > static_cast<size_t>(kMaxVarRecordLength)) return Fail(store_code::kDamagedVarRecord);
    if (record < 1 || record > fb->data.highestRecord) {
      return Fail(record == 0 ? store_code::kPutRecordZero : store_code::kRecordOutOfRange);
    }
    const SectionLayout s{fb->data.recordLength};
    uint8_t* buf = nullptr;
    STORE_RETURN_IF_ERROR(state_->SectionBuffer(static_cast<size_t>(s.length), buf));
    // Check the old chain before adding anything, so that a damaged one changes nothing.
    STORE_RETURN_IF_ERROR(ReadRecord(fb, record, buf));
    std::vector<int32_t> oldChain;
    STORE_RETURN_IF_ERROR(CollectChain(fb, DecodeLong(buf + s.LinkOffset()), oldChain));
    std::vector<int32_t> added;
    int32_t link = 0;
    STORE_RETURN_IF_ERROR(AddContinuations(fb, data, link, added));
    STORE_RETURN_IF_ERROR(state_->SectionBuffer(static_cast<size_t>(s.length), buf));
    BuildFirstSection(s, data, link, buf);
    // The first section goes to the new chain before the old one is freed: a crash in
    // between leaves the old or the new record whole (and unused sections, which the
    // rebuild drops), never the first section of one on the freed sections of the other.
    STORE_RETURN_IF_ERROR(WriteRecord(fb, record, buf));
    return FreeChain(fb, oldChain);
  });
}

Status StoreSession::DeleteVarRecord(FileBlock* fb, int32_t record) {
  STORE_RETURN_IF_ERROR(state_->EnterFileBlock(fb));
  return Change(fb, [&]() -> Status {
    if (record < 1 || record > fb->data.highestRecord) return Fail(store_code::kRecordOutOfRange);
    std::vector<int32_t> chain;
    STORE_RETURN_IF_ERROR(CollectChain(fb, record, chain));
    return FreeChain(fb, chain);
  });
}

}  // namespace kalvora
