#pragma once
// Rebuilding a file block from its data file: the data file is rewritten record
// by record (dropping free records and unreadable chains) and every index is
// built anew from the records through a key builder. The block's lock is held
// alone across the whole rebuild, and a kill at any moment leaves a block that
// either opens whole or is refused and rebuilt again from what holds every record
// (docs/file-formats.md).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "store/store.h"

namespace kalvora {

enum class RebuildPhase { DataRecords = 1, Indexes = 2 };

struct RebuildParams {
  std::string name;              // the file block's name; must not be open
  int32_t oldRecordLength = 32;  // of the existing data file
  int32_t newRecordLength = 32;
  int indexCount = 0;
  KeyDescriptors keys{};
  int32_t extraBufferSize = 0;
  // The key of a record (its bytes as GetVarRecord reads them) for index 1..indexCount;
  // an empty key puts the record into no entry of that index.
  std::function<std::string(std::span<const uint8_t> record, int index)> keyBuilder;
  // Progress: every 10th record while a phase runs (final = false) and the
  // final count at the end of each phase (final = true).
  std::function<void(RebuildPhase phase, int32_t count, bool final)> progress;
  // Called once per record so that the user interface stays alive.
  std::function<void()> processMessages;
  // Only when the block does not open whole (checked once its lock is held): another
  // process may have rebuilt it while this one waited.
  bool onlyWhenBroken = false;
  // With onlyWhenBroken: what the block must pass besides the store's own checks to count as
  // whole (called on the block opened in the session of the rebuild).
  std::function<Status(FileBlock* fb)> wholeCheck;
  // Called when the rebuild really begins (after the check above), before any progress.
  std::function<void()> started;
  // When given: the number of records that could not be read and went to the message file.
  int32_t* dropped = nullptr;
};

}  // namespace kalvora
