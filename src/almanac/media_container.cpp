#include "almanac/media_container.h"

#include <filesystem>

#include "almanac/field_codec.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

// The longest catalogue block: title, description, a count and 255 strings of 255 characters.
constexpr size_t kMaxCatalogue = 2 * 256 + 1 + 255 * 256;

bool IsContainerChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::vector<std::string> ReadStrings(FieldReader& in, size_t count) {
  std::vector<std::string> out;
  for (size_t i = 0; i < count && in.ok(); ++i) out.push_back(in.String(255));
  return out;
}

bool ReadCatalogue(const ContainerSource& c, uint64_t offset, MediaCatalogue& out) {
  if (offset > c.size()) return false;
  std::string block = c.ReadUpTo(offset, kMaxCatalogue);
  FieldReader in(block);
  out.title = in.String(255);
  out.description = in.String(255);
  out.categories = ReadStrings(in, in.Byte());
  return in.ok();
}

bool Lookup(const std::string& dir, MediaKind kind, std::string_view code, FileContainer& file,
            MediaDirectoryEntry& entry) {
  std::string name = MediaContainerName(kind, code);
  if (name.empty() || !file.Open(JoinPath(dir, name))) return false;
  std::vector<MediaDirectoryEntry> entries;
  ReadMediaDirectory(file, kind, entries);
  for (const MediaDirectoryEntry& e : entries) {
    if (e.code == code) {
      entry = e;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* MediaExtension(MediaKind kind) {
  switch (kind) {
    case MediaKind::Sound:
      return ".PWa";
    case MediaKind::Picture:
      return ".PBm";
    case MediaKind::Text:
      return ".PTx";
  }
  return "";
}

size_t MediaDirectoryEntrySize(MediaKind kind) { return kind == MediaKind::Text ? 10 : 7; }

const char* MediaIndexName(MediaKind kind) {
  switch (kind) {
    case MediaKind::Sound:
      return "_Audio";
    case MediaKind::Picture:
      return "_Video";
    case MediaKind::Text:
      return "_Texte";
  }
  return "";
}

const char* MediaCategoryLetters(MediaKind kind) {
  switch (kind) {
    case MediaKind::Sound:
      return "KMNR";
    case MediaKind::Picture:
      return "FGHKLPST";
    case MediaKind::Text:
      return "BGKLMPST";
  }
  return "";
}

std::string MediaContainerName(MediaKind kind, std::string_view code) {
  if (code.size() != kMediaCodeLength || !IsContainerChar(code[0])) return {};
  return std::string("Kalvora") + code[0] + MediaExtension(kind);
}

bool ReadCatalogueHead(const ContainerSource& container, uint64_t offset, std::string& title,
                       std::string& description) {
  std::string block = container.ReadUpTo(offset, 2 * 256);
  FieldReader in(block);
  std::string t = in.String(255);
  std::string d = in.String(255);
  if (!in.ok()) return false;
  title = std::move(t);
  description = std::move(d);
  return true;
}

std::string ContainerSource::ReadUpTo(uint64_t offset, size_t count) const {
  std::string out;
  if (offset >= size()) return out;
  uint64_t available = size() - offset;
  ReadAt(offset, count < available ? count : static_cast<size_t>(available), out);
  return out;
}

bool MemoryContainer::ReadAt(uint64_t offset, size_t count, std::string& out) const {
  out.clear();
  if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
  out = std::string(bytes_.substr(offset, count));
  return true;
}

bool FileContainer::Open(const std::string& path) {
  file_.close();
  file_.clear();
  size_ = 0;
  // A pipe or device under a container's name would block the lookup or never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  file_.open(path, std::ios::binary);
  if (!file_) return false;
  file_.seekg(0, std::ios::end);
  std::streamoff end = file_.tellg();
  if (end < 0) return false;
  size_ = static_cast<uint64_t>(end);
  return true;
}

bool FileContainer::ReadAt(uint64_t offset, size_t count, std::string& out) const {
  out.clear();
  if (!file_.is_open() || offset > size_ || count > size_ - offset) return false;
  out.resize(count);
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(offset));
  file_.read(out.data(), static_cast<std::streamsize>(count));
  if (static_cast<size_t>(file_.gcount()) != count) {
    out.clear();
    return false;
  }
  return true;
}

bool ReadMediaDirectory(const ContainerSource& c, MediaKind kind, std::vector<MediaDirectoryEntry>& entries) {
  entries.clear();
  std::string head;
  if (!c.ReadAt(0, 2, head)) return false;
  size_t count = WordAt(head, 0);
  const size_t size = MediaDirectoryEntrySize(kind);
  std::string dir = c.ReadUpTo(2, count * size);
  FieldReader in(dir);
  for (size_t i = 0; i < count; ++i) {
    MediaDirectoryEntry e;
    e.code = in.Raw(kMediaCodeLength);
    if (kind == MediaKind::Text) {
      e.category_count = in.Byte();
      e.line_count = in.Word();
    }
    e.offset = static_cast<uint32_t>(in.Long());
    if (!in.ok()) return false;
    entries.push_back(std::move(e));
  }
  return true;
}

bool FindMediaDocument(const std::string& dir, MediaKind kind, std::string_view code, MediaDirectoryEntry& entry) {
  FileContainer file;
  return Lookup(dir, kind, code, file, entry);
}

bool HasMediaDocument(const std::string& dir, std::string_view sound, std::string_view pictures,
                      std::string_view texts) {
  MediaDirectoryEntry e;
  auto code = [](std::string_view ref, size_t n) {
    return ref.size() >= (n + 1) * kMediaCodeLength ? ref.substr(n * kMediaCodeLength, kMediaCodeLength)
                                                    : std::string_view();
  };
  return FindMediaDocument(dir, MediaKind::Sound, code(sound, 0), e) ||
         FindMediaDocument(dir, MediaKind::Picture, code(pictures, 0), e) ||
         FindMediaDocument(dir, MediaKind::Picture, code(pictures, 1), e) ||
         FindMediaDocument(dir, MediaKind::Text, code(texts, 0), e) ||
         FindMediaDocument(dir, MediaKind::Text, code(texts, 1), e);
}

bool ReadSoundDocument(const ContainerSource& c, const MediaDirectoryEntry& entry, bool withSamples,
                       SoundDocument& out) {
  out = SoundDocument{};
  std::string head;
  if (!c.ReadAt(entry.offset, 20, head)) return false;
  out.format = head.substr(0, 16);
  out.sample_length = static_cast<uint32_t>(LongAt(head, 16));
  out.sample_offset = entry.offset + 20;
  uint64_t end = uint64_t{out.sample_offset} + out.sample_length;
  if (end > c.size()) return false;
  if (withSamples && !c.ReadAt(out.sample_offset, out.sample_length, out.samples)) return false;
  return ReadCatalogue(c, end, out.catalogue);
}

bool ReadPictureDocument(const ContainerSource& c, const MediaDirectoryEntry& entry, PictureDocument& out) {
  out = PictureDocument{};
  std::string head;
  if (!c.ReadAt(entry.offset, 6, head) || head.compare(0, 2, "BM") != 0) return false;
  uint32_t size = static_cast<uint32_t>(LongAt(head, 2));
  if (size < 6 || !c.ReadAt(entry.offset, size, out.bitmap)) return false;
  return ReadCatalogue(c, uint64_t{entry.offset} + size, out.catalogue);
}

bool ReadTextDocument(const ContainerSource& c, const MediaDirectoryEntry& entry, TextDocument& out) {
  out = TextDocument{};
  if (entry.offset > c.size()) return false;
  std::string block = c.ReadUpTo(entry.offset, (size_t{entry.category_count} + entry.line_count) * 256);
  FieldReader in(block);
  out.categories = ReadStrings(in, entry.category_count);
  out.lines = ReadStrings(in, entry.line_count);
  return in.ok();
}

bool ReadSoundDocument(const std::string& dir, std::string_view code, bool withSamples, SoundDocument& out) {
  FileContainer file;
  MediaDirectoryEntry e;
  out = SoundDocument{};
  return Lookup(dir, MediaKind::Sound, code, file, e) && ReadSoundDocument(file, e, withSamples, out);
}

bool ReadPictureDocument(const std::string& dir, std::string_view code, PictureDocument& out) {
  FileContainer file;
  MediaDirectoryEntry e;
  out = PictureDocument{};
  return Lookup(dir, MediaKind::Picture, code, file, e) && ReadPictureDocument(file, e, out);
}

bool ReadTextDocument(const std::string& dir, std::string_view code, TextDocument& out) {
  FileContainer file;
  MediaDirectoryEntry e;
  out = TextDocument{};
  return Lookup(dir, MediaKind::Text, code, file, e) && ReadTextDocument(file, e, out);
}

}  // namespace kalvora
