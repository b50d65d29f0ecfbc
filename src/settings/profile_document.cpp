#include "settings/profile_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "calendar/code_pages.h"
#include "calendar/search_key.h"

namespace kalvora {

namespace {

// An INI file of this size is not one we wrote; reading it whole would only cost memory.
constexpr std::uintmax_t MaxFileSize = 16u << 20;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Fold(std::string_view ansi) {
  std::string folded(ansi);
  for (char& c : folded) c = UpperAnsiChar(c);
  return folded;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string clean(text);
  for (char& c : clean)
    if (c == '\r' || c == '\n') c = ' ';
  return clean;
}

// A key as it is stored: no line breaks, no "=" (it would end the key early) and no leading
// "[" or ";" (the line would read back as a section or a comment). Reading cleans a key the
// same way, so that whatever name a key was written under finds it again (a printer's name).
std::string CleanKey(std::string_view key) {
  std::string clean(Trim(WithoutLineBreaks(key)));
  for (char& c : clean)
    if (c == '=') c = '-';
  if (!clean.empty() && (clean.front() == '[' || clean.front() == ';')) clean.front() = '-';
  return clean;
}

std::string Describe(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument doc;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    doc.bom_ = true;
    bytes.remove_prefix(3);
  }
  bool nonAscii = false;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) nonAscii = true;
  doc.utf8_ = doc.bom_ || (nonAscii && IsValidUtf8(bytes));
  if (doc.bom_ && !IsValidUtf8(bytes)) doc.utf8_ = false;

  doc.finalNewline_ = bytes.empty() || bytes.back() == '\n';
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool hasEnd = end != std::string_view::npos;
    if (!hasEnd) end = bytes.size();
    Line line;
    std::string_view text = bytes.substr(start, end - start);
    if (hasEnd && !text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
      line.crlf = true;
      doc.crlfDefault_ = true;
    }
    line.text = std::string(text);
    const std::string ansi = doc.FromFile(text);
    const std::string_view trimmed = Trim(ansi);
    if (!trimmed.empty() && trimmed.front() == '[') {
      std::string_view name = trimmed.substr(1);
      const std::size_t close = name.find(']');
      if (close != std::string_view::npos) name = name.substr(0, close);
      line.isSection = true;
      line.name = Fold(Trim(name));
    } else if (!trimmed.empty() && trimmed.front() != ';') {
      const std::size_t eq = trimmed.find('=');
      if (eq != std::string_view::npos) line.name = Fold(Trim(trimmed.substr(0, eq)));
    }
    doc.lines_.push_back(std::move(line));
    start = end + 1;
  }
  return doc;
}

std::optional<ProfileDocument> ProfileDocument::Read(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return ProfileDocument{};
  if (ec || !std::filesystem::is_regular_file(status)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > MaxFileSize) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(bytes);
}

ProfileDocument ProfileDocument::Load(const std::filesystem::path& file) {
  if (auto doc = Read(file)) return std::move(*doc);
  return {};
}

std::string ProfileDocument::ToFile(std::string_view ansi) const {
  return utf8_ ? AnsiToUtf8(ansi) : std::string(ansi);
}

std::string ProfileDocument::FromFile(std::string_view fileText) const {
  return utf8_ ? Utf8ToAnsi(fileText) : std::string(fileText);
}

std::optional<std::size_t> ProfileDocument::FindSection(std::string_view folded) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && lines_[i].name == folded) return i;
  return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindKey(std::size_t sectionLine, std::string_view foldedKey) const {
  for (std::size_t i = sectionLine + 1; i < lines_.size() && !lines_[i].isSection; ++i)
    if (!lines_[i].name.empty() && lines_[i].name == foldedKey) return i;
  return std::nullopt;
}

bool ProfileDocument::Has(std::string_view section, std::string_view key) const {
  const auto s = FindSection(Fold(section));
  return s && FindKey(*s, Fold(CleanKey(key)));
}

std::string ProfileDocument::Get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  std::string value(defaultValue);
  if (const auto s = FindSection(Fold(section))) {
    if (const auto k = FindKey(*s, Fold(CleanKey(key)))) {
      const std::string ansi = FromFile(lines_[*k].text);
      value = std::string(Trim(std::string_view(ansi).substr(ansi.find('=') + 1)));
    }
  }
  if (value.size() > ValueBufferSize - 1) value.resize(ValueBufferSize - 1);
  return value;
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string cleanKey = CleanKey(key);
  const std::string cleanValue = WithoutLineBreaks(value);
  const std::string foldedKey = Fold(cleanKey);

  auto s = FindSection(Fold(WithoutLineBreaks(section)));
  if (!s) {
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{"", crlfDefault_, false, ""});
    lines_.push_back(
        Line{ToFile("[" + WithoutLineBreaks(section) + "]"), crlfDefault_, true, Fold(WithoutLineBreaks(section))});
    finalNewline_ = true;
    s = lines_.size() - 1;
  }
  if (const auto k = FindKey(*s, foldedKey)) {
    // Keep the key as the file spells it; only the value changes.
    Line& line = lines_[*k];
    const std::string ansi = FromFile(line.text);
    const std::string spelledKey(Trim(std::string_view(ansi).substr(0, ansi.find('='))));
    line.text = ToFile(spelledKey + "=" + cleanValue);
    return;
  }
  // A new key goes behind the last non-blank line of its section, so that the blank lines
  // between sections stay where they are.
  std::size_t at = *s + 1;
  for (std::size_t i = *s + 1; i < lines_.size() && !lines_[i].isSection; ++i)
    if (!Trim(lines_[i].text).empty()) at = i + 1;
  if (at == lines_.size()) finalNewline_ = true;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Line{ToFile(cleanKey + "=" + cleanValue), crlfDefault_, false, foldedKey});
}

std::string ProfileDocument::Serialize() const {
  std::string out;
  if (bom_) out = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i].text;
    if (i + 1 < lines_.size() || finalNewline_) out += lines_[i].crlf ? "\r\n" : "\n";
  }
  return out;
}

bool ProfileDocument::Save(const std::filesystem::path& file, std::string* error) const {
  return WriteFileAtomically(file, Serialize(), error);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // A settings file kept as a link elsewhere stays a link: the file it points to is replaced.
  std::filesystem::path target = file;
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(file, ec);
    if (!ec) target = resolved;
  }
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(Describe("cannot create a file in", dir));

  auto abandon = [&](const std::string& why) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(why);
  };
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(Describe("cannot write", temp));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon(Describe("cannot flush", temp));
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail(Describe("cannot close", temp));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = Describe("cannot replace", target);
    ::unlink(temp.c_str());
    return fail(why);
  }
  // Make the rename itself durable.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::string GetPrivateProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                  std::string_view defaultValue) {
  return ProfileDocument::Load(file).Get(section, key, defaultValue);
}

bool WritePrivateProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                             std::string_view value) {
  std::optional<ProfileDocument> doc = ProfileDocument::Read(file);
  if (!doc) return false;
  doc->Set(section, key, value);
  return doc->Save(file);
}

}  // namespace kalvora
