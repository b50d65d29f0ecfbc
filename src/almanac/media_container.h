// Multimedia container files: "Kalvora" + the first character of a document code + the
// extension of the kind. A container holds a directory (word count, then entries) and the
// documents behind it; every offset and length read from a container is checked against the
// file's size before it is used.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

enum class MediaKind { Sound = 0, Picture = 1, Text = 2 };

inline constexpr size_t kMediaCodeLength = 3;

const char* MediaExtension(MediaKind kind);      // ".PWa", ".PBm", ".PTx"
size_t MediaDirectoryEntrySize(MediaKind kind);  // 7, 7, 10
const char* MediaIndexName(MediaKind kind);      // "_Audio", "_Video", "_Texte"
// The letters of the kind's categories, in list order ("KMNR", "FGHKLPST", "BGKLMPST").
const char* MediaCategoryLetters(MediaKind kind);

// The container file name for a code, or empty when the code cannot select one: a code is
// 3 characters and only A-Z, a-z and 0-9 may form a container name.
std::string MediaContainerName(MediaKind kind, std::string_view code);

struct MediaDirectoryEntry {
  std::string code;
  uint32_t offset = 0;         // sound, picture: the document; text: its category strings
  uint8_t category_count = 0;  // text only
  uint16_t line_count = 0;     // text only
};

// Looks a code up in the directory of its container in `dataDir`.
bool FindMediaDocument(const std::string& dataDir, MediaKind kind, std::string_view code, MediaDirectoryEntry& entry);

// The first found of a record's references: sound code, picture codes 1 and 2, text codes 1
// and 2, in this order; references shorter than a full code never match.
bool HasMediaDocument(const std::string& dataDir, std::string_view sound, std::string_view pictures,
                      std::string_view texts);

// Title, description and category strings behind a sound or picture document.
struct MediaCatalogue {
  std::string title;
  std::string description;
  std::vector<std::string> categories;  // first character the category letter, then the title
};

struct SoundDocument {
  std::string format;          // the 16-byte wave format block
  uint32_t sample_offset = 0;  // where the samples lie in the container
  uint32_t sample_length = 0;
  std::string samples;  // filled only when asked for
  MediaCatalogue catalogue;
};

struct PictureDocument {
  std::string bitmap;  // the complete bitmap file, "BM" first
  MediaCatalogue catalogue;
};

struct TextDocument {
  std::vector<std::string> categories;
  std::vector<std::string> lines;  // packed, DOS code page
};

// Random access to a container: a whole image in memory or an open file. Reads outside the
// container fail instead of returning short data.
class ContainerSource {
 public:
  virtual ~ContainerSource() = default;
  virtual uint64_t size() const = 0;
  virtual bool ReadAt(uint64_t offset, size_t count, std::string& out) const = 0;
  // Up to `count` bytes from `offset`, fewer at the end of the container.
  std::string ReadUpTo(uint64_t offset, size_t count) const;
};

class MemoryContainer : public ContainerSource {
 public:
  explicit MemoryContainer(std::string_view bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, size_t count, std::string& out) const override;

 private:
  std::string_view bytes_;
};

class FileContainer : public ContainerSource {
 public:
  bool Open(const std::string& path);
  uint64_t size() const override { return size_; }
  bool ReadAt(uint64_t offset, size_t count, std::string& out) const override;

 private:
  mutable std::ifstream file_;
  uint64_t size_ = 0;
};

// The title and description that open a catalogue block at `offset`, without its categories;
// false (and both left as they are) when the container ends inside them.
bool ReadCatalogueHead(const ContainerSource& container, uint64_t offset, std::string& title, std::string& description);

// The directory: false when the container ends inside it (the entries read so far are kept).
bool ReadMediaDirectory(const ContainerSource& container, MediaKind kind, std::vector<MediaDirectoryEntry>& entries);

// A document's parts at its directory entry; false when it does not lie wholly inside the
// container.
bool ReadSoundDocument(const ContainerSource& container, const MediaDirectoryEntry& entry, bool withSamples,
                       SoundDocument& out);
bool ReadPictureDocument(const ContainerSource& container, const MediaDirectoryEntry& entry, PictureDocument& out);
bool ReadTextDocument(const ContainerSource& container, const MediaDirectoryEntry& entry, TextDocument& out);

// The same from the data directory by code.
bool ReadSoundDocument(const std::string& dataDir, std::string_view code, bool withSamples, SoundDocument& out);
bool ReadPictureDocument(const std::string& dataDir, std::string_view code, PictureDocument& out);
bool ReadTextDocument(const std::string& dataDir, std::string_view code, TextDocument& out);

}  // namespace kalvora
