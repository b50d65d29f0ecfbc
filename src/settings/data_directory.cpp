#include "settings/data_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "calendar/code_pages.h"
#include "settings/profile_document.h"

namespace kalvora {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsWritableDirectory(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// Copies the file through a temporary file and a rename, so that an interrupted first start
// never leaves a half-copied data file that a later start would take as complete.
bool CopyFileAtomically(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(from, ec);
  if (ec) {
    error = "cannot read " + from.string() + ": " + ec.message();
    return false;
  }
  std::ifstream in(from, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read " + from.string();
    return false;
  }
  return WriteFileAtomically(to, bytes, &error);
}

}  // namespace

DataDirectoryInputs DataDirectoryInputsFromEnvironment(const fs::path& executableDir) {
  return DataDirectoryInputs{executableDir, Env("KALVORA_DIR"), Env("XDG_DATA_HOME"), Env("HOME")};
}

fs::path InstalledShareDirectory(const fs::path& executableDir) {
  return executableDir.parent_path() / "share" / "kalvora";
}

fs::path DataFilePath(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  const fs::path exact = dir / std::string(name);
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (EqualIgnoringAsciiCase(it->path().filename().string(), name)) return it->path();
  return exact;
}

bool HoldsShippedFiles(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(DataFilePath(dir, "Kalvora1.Dat"), ec);
}

DataDirectory ChooseDataDirectory(const DataDirectoryInputs& inputs) {
  if (inputs.kalvoraDir && !inputs.kalvoraDir->empty()) return DataDirectory{fs::path(*inputs.kalvoraDir), {}};

  if (!inputs.executableDir.empty() && HoldsShippedFiles(inputs.executableDir) &&
      IsWritableDirectory(inputs.executableDir))
    return DataDirectory{inputs.executableDir, {}};

  // Relative values of XDG_DATA_HOME are to be ignored, as the XDG rules say.
  fs::path base;
  if (inputs.xdgDataHome && fs::path(*inputs.xdgDataHome).is_absolute()) {
    base = *inputs.xdgDataHome;
  } else if (inputs.home && !inputs.home->empty()) {
    base = fs::path(*inputs.home) / ".local" / "share";
  } else {
    return DataDirectory{{}, "Weder XDG_DATA_HOME noch HOME ist gesetzt; kein Datenverzeichnis."};
  }
  DataDirectory result{base / "kalvora", {}};

  std::error_code ec;
  fs::create_directories(result.path, ec);
  if (ec || !IsWritableDirectory(result.path)) {
    result.error = "Das Datenverzeichnis " + Utf8ToAnsi(result.path.string()) + " kann nicht angelegt werden.";
    return result;
  }

  const fs::path share = InstalledShareDirectory(inputs.executableDir);
  if (inputs.executableDir.empty() || !fs::is_directory(share, ec)) return result;
  for (fs::directory_iterator it(share, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    std::error_code existsError;
    if (fs::exists(DataFilePath(result.path, name), existsError)) continue;
    std::string error;
    if (!CopyFileAtomically(it->path(), result.path / name, error)) {
      result.error = "Die mitgelieferten Dateien lassen sich nicht nach " + Utf8ToAnsi(result.path.string()) +
                     " kopieren (" + Utf8ToAnsi(error) + ").";
      return result;
    }
  }
  return result;
}

}  // namespace kalvora
