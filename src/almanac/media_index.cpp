#include "almanac/media_index.h"

#include "almanac/field_codec.h"
#include "calendar/search_key.h"

namespace kalvora {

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

FileBlock* OpenMediaIndex(const std::string& dir, MediaKind kind, bool recreate) {
  std::string name = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  name += MediaIndexName(kind);
  if (recreate) {
    KeyDescriptors keys{};
    keys[0] = KeyDescriptor{static_cast<uint8_t>(kMediaKeyLength), true};
    CreateFileBlock(name, static_cast<int32_t>(kMediaIndexRecordSize), 1, keys);
    if (!StoreOk) return nullptr;
  }
  FileBlock* fb = nullptr;
  OpenFileBlock(name, fb);
  return StoreOk ? fb : nullptr;
}

void CloseMediaIndex(FileBlock*& index) {
  if (index) CloseFileBlock(index);
  index = nullptr;
}

bool AddMediaIndexEntry(FileBlock* index, const MediaIndexEntry& entry) {
  std::string r = PackMediaIndexEntry(entry);
  int32_t ref = AddRecord(index, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(r.data()), r.size()));
  if (!StoreOk) return false;
  AddKey(index, 1, MediaKey(entry), ref);
  return StoreOk;
}

bool ReadMediaIndexCategory(FileBlock* index, char letter, std::vector<MediaIndexEntry>& entries) {
  entries.clear();
  auto ended = [] {
    return StoreOk || StoreError == store_code::kSeekNotFound || StoreError == store_code::kEndOfIndex;
  };
  // A bounded walk: a damaged index whose keys run in a circle must not hang the list.
  const int32_t limit = UsedKeys(index, 1);
  if (!StoreOk) return false;
  int32_t ref = 0;
  std::string key;
  SeekKey(index, 1, std::string(1, letter), ref, key);
  for (int32_t n = 0; StoreOk && !key.empty() && key[0] == letter && n <= limit; ++n) {
    uint8_t record[kMediaIndexRecordSize] = {};
    GetRecord(index, ref, record);
    if (!StoreOk) return false;
    MediaIndexEntry e;
    if (UnpackMediaIndexEntry(std::string_view(reinterpret_cast<const char*>(record), sizeof record), e))
      entries.push_back(std::move(e));
    NextKey(index, 1, ref, key);
  }
  return ended();
}

}  // namespace kalvora
