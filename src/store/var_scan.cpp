/*
 * Finds the next record in use in a raw data file and follows its section links, adding up the
 * length and, if asked, copying the data. The caller's position carries the scan from call to
 * call: it moves on after a copy and after damage, but stays after a mere count, so the same
 * record can be counted first and then fetched.
 */
#include "store/var_scan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/coding.h"
#include "store/file_block.h"
#include "store/status.h"
#include "store/store.h"

namespace kalvora {

using namespace store;

Status ScanVarRecord(StoreFile& file, int32_t recordLength, int32_t& position, bool countOnly,
                     std::span<uint8_t> buffer, int maxSections, uint32_t& length) {
  // Length 0 with an ok status tells the caller that the file is exhausted, which is why an empty
  // record counts as damage further down.
  length = 0;
  if (recordLength < 8 || recordLength > kMaxVarRecordLength) return Fail(store_code::kRebuildRecordLength);
  const int64_t sectionLength = recordLength;
  const int32_t countAt = recordLength - 6;
  const int32_t linkAt = recordLength - 4;
  std::vector<uint8_t> section(static_cast<size_t>(recordLength));

  // 1. The next record whose first 4 bytes are zero: the first section of a record in use.
  int32_t s = std::max(position, 0);
  for (;;) {
    if (s == INT32_MAX) return Status::Ok();
    ++s;
    uint8_t head[4];
    size_t got = 0;
    STORE_RETURN_IF_ERROR(FileReadSomeAt(file, s * sectionLength, head, 4, got));
    if (got < 4) return Status::Ok();  // exhausted
    if (head[0] == 0 && head[1] == 0 && head[2] == 0 && head[3] == 0) break;
  }
  const auto damaged = [&](Status failure) {
    position = s;
    return failure;
  };

  // 2. The first section.
  if (Status st = FileReadAt(file, s * sectionLength, section.data(), section.size()); !st.ok()) return damaged(st);
  uint32_t total = DecodeWord(section.data() + countAt);
  if (total > static_cast<uint32_t>(recordLength - 6)) return damaged(Fail(store_code::kDamagedVarRecord));
  const auto append = [&](const uint8_t* from, uint32_t n, uint32_t at) {
    // The length grows even where nothing more fits: with sections of 100 bytes and a buffer of
    // 100, the first gives 94 bytes, a full second one copies 6 of its 93, and length becomes 187.
    if (countOnly || at >= buffer.size()) return;
    std::memcpy(buffer.data() + at, from, std::min<size_t>(n, buffer.size() - at));
  };
  append(section.data(), total, 0);

  // 3. The continuation sections, at most maxSections of them.
  int32_t current = s;
  int32_t link = DecodeLong(section.data() + linkAt);
  int followed = 0;
  while (link != 0 && followed < maxSections) {
    // This catches a section linking to itself; a longer loop runs on until the section limit or
    // the length limit stops it.
    if (link == current) return damaged(Fail(store_code::kDamagedVarRecord));
    if (link < 0) return damaged(Fail(store_code::kShortRead));
    if (Status st = FileReadAt(file, link * sectionLength, section.data(), section.size()); !st.ok()) {
      return damaged(st);
    }
    const uint32_t count = DecodeWord(section.data() + countAt);
    if (count > static_cast<uint32_t>(recordLength - 7) || total + count > kMaxVarRecordLength) {
      return damaged(Fail(store_code::kDamagedVarRecord));
    }
    append(section.data() + 1, count, total);
    total += count;
    ++followed;
    current = link;
    link = DecodeLong(section.data() + linkAt);
  }
  // 4. A chain as long as the limit, or an empty record, is damage.
  if (followed >= maxSections || total == 0) return damaged(Fail(store_code::kDamagedVarRecord));
  if (!countOnly) position = s;
  length = total;
  return Status::Ok();
}

}  // namespace kalvora
