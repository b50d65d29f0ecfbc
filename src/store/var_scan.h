#pragma once
// Reading a raw data file (not open as a file block) record by record, as the
// index rebuild does.

#include <cstdint>
#include <span>

#include "store/file_io.h"

namespace kalvora {

inline constexpr int kScanMaxSections = 4096;

// Finds the next variable record after `position` (a record whose first 4 bytes
// are zero) and gives its length; 0 (and ok) when the file is exhausted.
// Unless countOnly, copies the data into buffer (up to its size) and sets position
// to the record. A damaged chain (10415) or a chain running off the file (10070)
// sets position to the record, so the caller can report it and go on after it.
Status ScanVarRecord(store::StoreFile& file, int32_t recordLength, int32_t& position, bool countOnly,
                     std::span<uint8_t> buffer, int maxSections, uint32_t& length);

}  // namespace kalvora
