/*
 * Turns media entries into fixed-size records and back, and files them so that one category can be
 * listed by title. A writer opens the index, adds entries as a record plus a key, and closes it; a
 * reader walks the keys of a category letter and unpacks the records they refer to. Packing and
 * unpacking must agree on the same byte positions.
 */
#include "almanac/media_index.h"

#include "almanac/field_codec.h"
#include "calendar/search_key.h"

namespace kalvora {

// Byte 0 holds the category, byte 1 the title length, bytes 2 to 57 the title, byte 58 the code
// length, bytes 59 to 61 the code. Title and code are cut first, so each replace overwrites as
// many bytes as it inserts and the record keeps its size.
std::string PackMediaIndexEntry(const MediaIndexEntry& e) {
  std::string r(kMediaIndexRecordSize, '\0');
  std::string title = e.Title.substr(0, kMediaTitleLength);
  std::string code = e.Code.substr(0, kMediaCodeLength);
  r[0] = e.Category;
  r[1] = static_cast<char>(title.size());
  r.replace(2, title.size(), title);
  r[58] = static_cast<char>(code.size());
  r.replace(59, code.size(), code);
  return r;
}

bool UnpackMediaIndexEntry(std::string_view r, MediaIndexEntry& out) {
  // Cleared before the checks, so a rejected record leaves an empty entry.
  out = MediaIndexEntry{};
  if (r.size() < kMediaIndexRecordSize) return false;
  size_t title = static_cast<uint8_t>(r[1]), code = static_cast<uint8_t>(r[58]);
  if (title > kMediaTitleLength || code > kMediaCodeLength) return false;
  out.Category = r[0];
  out.Title = std::string(r.substr(2, title));
  out.Code = std::string(r.substr(59, code));
  return true;
}

std::string MediaKey(const MediaIndexEntry& e) {
  return std::string(1, e.Category) + SearchKey(e.Title).substr(0, kMediaKeyLength - 1);
}

FileBlock* OpenMediaIndex(StoreSession& store, const std::string& dir, MediaKind kind, bool recreate) {
  std::string name = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  name += MediaIndexName(kind);
  if (recreate) {
    KeyDescriptors keys{};
    keys[0] = KeyDescriptor{static_cast<uint8_t>(kMediaKeyLength), true};
    if (!store.CreateFileBlock(name, static_cast<int32_t>(kMediaIndexRecordSize), 1, keys).ok()) return nullptr;
  }
  FileBlock* fb = nullptr;
  return store.OpenFileBlock(name, fb).ok() ? fb : nullptr;
}

void CloseMediaIndex(StoreSession& store, FileBlock*& index) {
  // The index is built anew whenever it is needed: one that does not close is simply rebuilt.
  if (index) (void)store.CloseFileBlock(index);
  index = nullptr;
}

Status AddMediaIndexEntry(StoreSession& store, FileBlock* index, const MediaIndexEntry& entry) {
  std::string r = PackMediaIndexEntry(entry);
  int32_t ref = 0;
  // The record goes in first because the key needs its reference.
  STORE_RETURN_IF_ERROR(
      store.AddRecord(index, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(r.data()), r.size()), ref));
  return store.AddKey(index, 1, MediaKey(entry), ref);
}

bool ReadMediaIndexCategory(StoreSession& store, FileBlock* index, char letter, std::vector<MediaIndexEntry>& entries) {
  entries.clear();
  auto ended = [](const Status& s) {
    return s.ok() || s.code() == store_code::kSeekNotFound || s.code() == store_code::kEndOfIndex;
  };
  // A bounded walk: a damaged index whose keys run in a circle must not hang the list.
  int32_t limit = 0;
  if (!store.UsedKeys(index, 1, limit).ok()) return false;
  int32_t ref = 0;
  std::string key;
  Status s = store.SeekKey(index, 1, std::string(1, letter), ref, key);
  for (int32_t n = 0; s.ok() && !key.empty() && key[0] == letter && n <= limit; ++n) {
    uint8_t record[kMediaIndexRecordSize] = {};
    if (!store.GetRecord(index, ref, record).ok()) return false;
    MediaIndexEntry e;
    if (UnpackMediaIndexEntry(std::string_view(reinterpret_cast<const char*>(record), sizeof record), e))
      entries.push_back(std::move(e));
    s = store.NextKey(index, 1, ref, key);
  }
  // Running out of keys counts as success: a category without entries gives true and an empty
  // list.
  return ended(s);
}

}  // namespace kalvora
