// The index files of the multimedia documents ("_Audio", "_Video", "_Texte"): fixed records of
// 62 bytes, one index over category letter and folded title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/media_container.h"
#include "store/store.h"

namespace kalvora {

inline constexpr size_t kMediaIndexRecordSize = 62;
inline constexpr size_t kMediaTitleLength = 56;
inline constexpr size_t kMediaKeyLength = 30;

struct MediaIndexEntry {
  char Category = 0;
  std::string Title;  // up to 56 characters
  std::string Code;   // 3 characters
};

std::string PackMediaIndexEntry(const MediaIndexEntry& entry);
// False when the record is shorter than 62 bytes or a length byte exceeds its field.
bool UnpackMediaIndexEntry(std::string_view record, MediaIndexEntry& out);

// The category letter and the first 29 characters of the folded title.
std::string MediaKey(const MediaIndexEntry& entry);

// With `recreate` the index file is made anew (its old content is lost) before it is opened.
// nullptr when it cannot be opened (without `recreate`: when it does not exist).
FileBlock* OpenMediaIndex(StoreSession& store, const std::string& dataDir, MediaKind kind, bool recreate);
void CloseMediaIndex(StoreSession& store, FileBlock*& index);

// Adds one entry with its key.
Status AddMediaIndexEntry(StoreSession& store, FileBlock* index, const MediaIndexEntry& entry);

// The entries of one category letter in key order (folded title). False on a store error
// (the entries read so far are kept); a damaged record is skipped.
bool ReadMediaIndexCategory(StoreSession& store, FileBlock* index, char letter, std::vector<MediaIndexEntry>& entries);

}  // namespace kalvora
