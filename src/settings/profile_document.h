#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// An INI file held in memory: parsed once, read and changed key by key, written once. It
// behaves like the Windows profile functions: sections and keys are found regardless of
// letter case, the first of several equal sections or keys counts, a value is read into a
// buffer of 80 characters (so at most 79 count), and writing a key changes only that key's
// line (or adds one) while every other line, comment and blank line stays as it was.
//
// Values cross this interface in Windows-1252. The file itself is Windows-1252, except that a
// file that is valid UTF-8 and has non-ASCII characters is taken as UTF-8 and written back as
// UTF-8, so that nothing in it is lost.
class ProfileDocument {
 public:
  static constexpr std::size_t ValueBufferSize = 80;

  ProfileDocument() = default;
  static ProfileDocument Parse(std::string_view fileBytes);

  // Reads the file. A missing file is an empty document; a file that exists but cannot be
  // read whole (no permission, not a regular file, implausibly large) gives nothing, so that
  // no caller writes over what it could not read.
  static std::optional<ProfileDocument> Read(const std::filesystem::path& file);
  // As Read, with an empty document (all defaults) in place of an unreadable file.
  static ProfileDocument Load(const std::filesystem::path& file);

  // The stored value, or `defaultValue` when the section or key is missing; either is cut to
  // ValueBufferSize - 1 characters. Blanks around the stored value do not count.
  std::string Get(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  bool Has(std::string_view section, std::string_view key) const;

  // Sets the value of the first such key, appending the key to its section, or the section to
  // the file, when missing. Line breaks in a key or value become blanks, and a key cannot
  // contain "=" or begin with "[" or ";" (they become "-"), so a value can never add lines of
  // its own. Get and Has clean a key the same way, so it is found under the name it was set by.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Serialize() const;

  // Replaces the file atomically: the text goes into a temporary file in the same directory,
  // is flushed to the disk, and is renamed over the old file. On any failure the old file is
  // left as it was and false is returned, with the reason in `error` when given.
  bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

 private:
  struct Line {
    std::string text;   // as in the file, without the line end
    bool crlf = false;  // ended in CR LF
    bool isSection = false;
    std::string name;  // section name or key, folded for comparing; empty for other lines
  };

  std::optional<std::size_t> FindSection(std::string_view folded) const;
  std::optional<std::size_t> FindKey(std::size_t sectionLine, std::string_view foldedKey) const;
  std::string ToFile(std::string_view ansi) const;
  std::string FromFile(std::string_view fileText) const;

  std::vector<Line> lines_;
  bool utf8_ = false;
  bool bom_ = false;
  bool crlfDefault_ = false;  // line end of added lines
  bool finalNewline_ = true;  // the last line ended with a line end
};

// Writes `bytes` to `file` atomically (temporary file, flush to disk, rename). The old file,
// if any, stays untouched on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// The single-key profile calls, for callers that touch one key now and then (the margins).
std::string GetPrivateProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                  std::string_view defaultValue);
bool WritePrivateProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace kalvora
