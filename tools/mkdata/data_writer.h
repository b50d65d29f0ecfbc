// Packing and writing of a validated data set. Files are written into a scratch directory
// inside the output directory and moved into place only when all of them were written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "almanac_source.h"
#include "calendar/packed_text.h"
#include "diagnostics.h"

namespace kalvora::mkdata {

// Chooses the unpack table and packs every text in place; false when a text does not fit its
// field (the message names its source place).
bool PackAll(AlmanacSource& source, UnpackTable& table, Diagnostics& diag);

// Writes every shipped file. Index files of an earlier build in `out_dir`, which would no
// longer match, are removed, and so are containers that this data set no longer has.
bool WriteDataSet(const AlmanacSource& source, const UnpackTable& table, const std::filesystem::path& out_dir,
                  Diagnostics& diag);

// One data file of the record store with these records (stored form) and no index file.
// Implemented on the store's own engine, so the program reads exactly what it writes.
bool WriteRecordStoreFile(const std::filesystem::path& base_name, int index_count,
                          const std::vector<std::pair<int, bool>>& keys, const std::vector<std::string>& records,
                          std::string& error);

}  // namespace kalvora::mkdata
