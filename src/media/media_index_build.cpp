#include "media/media_index_build.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "almanac/field_codec.h"
#include "calendar/code_pages.h"
#include "calendar/search_key.h"

namespace kalvora {
namespace {

// Reads a length byte and its characters at `offset`; false when they pass the container's end.
bool StringAt(const ContainerSource& c, uint64_t& offset, std::string& out) {
  std::string length;
  if (!c.ReadAt(offset, 1, length)) return false;
  const size_t n = static_cast<uint8_t>(length[0]);
  if (!c.ReadAt(offset + 1, n, out)) return false;
  offset += 1 + n;
  return true;
}

bool CategoriesAt(const ContainerSource& c, uint64_t offset, size_t count, std::vector<std::string>& out) {
  for (size_t i = 0; i < count; ++i) {
    std::string s;
    if (!StringAt(c, offset, s)) return false;
    out.push_back(std::move(s));
  }
  return true;
}

bool SameExtension(const std::string& name, const char* ext) {
  const size_t n = std::strlen(ext);
  if (name.size() <= n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = name[name.size() - n + i], b = ext[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

bool ReadMediaCategories(const ContainerSource& c, MediaKind kind, const MediaDirectoryEntry& entry,
                         std::vector<std::string>& categories) {
  categories.clear();
  if (kind == MediaKind::Text) return CategoriesAt(c, entry.offset, entry.category_count, categories);
  // Past the samples or the bitmap by their stored lengths: the build reads catalogues only.
  std::string head;
  uint64_t at = entry.offset;
  if (kind == MediaKind::Sound) {
    if (!c.ReadAt(at, 20, head)) return false;
    at += 20 + static_cast<uint32_t>(LongAt(head, 16));
  } else {
    if (!c.ReadAt(at, 6, head)) return false;
    at += static_cast<uint32_t>(LongAt(head, 2));
  }
  std::string title, description, count;
  if (!StringAt(c, at, title) || !StringAt(c, at, description) || !c.ReadAt(at, 1, count)) return false;
  return CategoriesAt(c, at + 1, static_cast<uint8_t>(count[0]), categories);
}

std::vector<MediaIndexEntry> MediaIndexEntriesOf(const ContainerSource& c, MediaKind kind) {
  std::vector<MediaIndexEntry> out;
  std::vector<MediaDirectoryEntry> entries;
  ReadMediaDirectory(c, kind, entries);
  for (const MediaDirectoryEntry& e : entries) {
    std::vector<std::string> categories;
    const bool whole = ReadMediaCategories(c, kind, e, categories);
    for (const std::string& s : categories) {
      if (s.empty()) continue;  // a string without even a letter names no category
      out.push_back(MediaIndexEntry{s[0], s.substr(1, kMediaTitleLength), e.code});
    }
    if (!whole) break;
  }
  return out;
}

std::vector<std::string> MediaContainerFiles(const std::string& dir, MediaKind kind) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (name.size() > 12 || !SameExtension(name, MediaExtension(kind)) || !it->is_regular_file(type_ec)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// The index files have a store session of their own: they are open only while a build or a
// list filling runs, and never share page buffers with the almanac files.
bool BuildWith(StoreSession& store, const std::string& dir, MediaKind kind) {
  FileBlock* index = OpenMediaIndex(store, dir, kind, true);
  if (!index) return false;
  bool ok = true;
  for (const std::string& name : MediaContainerFiles(dir, kind)) {
    FileContainer file;
    if (!file.Open(Join(dir, name))) continue;
    for (const MediaIndexEntry& e : MediaIndexEntriesOf(file, kind))
      ok = AddMediaIndexEntry(store, index, e).ok() && ok;
  }
  // An index that does not close cleanly is not one a list may trust.
  ok = store.CloseFileBlock(index).ok() && ok;
  return ok;
}

}  // namespace

bool BuildMediaIndex(const std::string& dir, MediaKind kind) {
  StoreSession store;
  if (!store.InitStore().ok()) return false;
  const bool ok = BuildWith(store, dir, kind);
  (void)store.ExitStore();
  return ok;
}

bool ReadMediaList(const std::string& dir, MediaKind kind, int category, std::vector<MediaListLine>& lines) {
  lines.clear();
  const std::string letters = MediaCategoryLetters(kind);
  if (category < 0 || static_cast<size_t>(category) >= letters.size()) return false;
  StoreSession store;
  if (!store.InitStore().ok()) return false;
  FileBlock* index = OpenMediaIndex(store, dir, kind, false);
  if (!index) {
    if (!BuildWith(store, dir, kind)) return false;
    index = OpenMediaIndex(store, dir, kind, false);
    if (!index) return false;
  }
  std::vector<MediaIndexEntry> entries;
  const bool ok = ReadMediaIndexCategory(store, index, letters[static_cast<size_t>(category)], entries);
  CloseMediaIndex(store, index);
  (void)store.ExitStore();
  for (const MediaIndexEntry& e : entries) {
    // Titles of texts are stored in the DOS character set like the texts themselves.
    lines.push_back(MediaListLine{kind == MediaKind::Text ? OemToAnsiText(e.Title) : e.Title, e.Code});
  }
  // Sorted as a reader expects: "Ägypten" among the A, not behind "Zypern".
  std::stable_sort(lines.begin(), lines.end(), [](const MediaListLine& a, const MediaListLine& b) {
    return SearchKey(a.SortText()) < SearchKey(b.SortText());
  });
  return ok;
}

}  // namespace kalvora
