#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora {

// What decides where the data lives: the environment and where the program file is.
struct DataDirectoryInputs {
  std::filesystem::path executableDir;
  std::optional<std::string> kalvoraDir;   // KALVORA_DIR
  std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME
  std::optional<std::string> home;         // HOME
};

// The inputs of this process.
DataDirectoryInputs DataDirectoryInputsFromEnvironment(const std::filesystem::path& executableDir);

struct DataDirectory {
  std::filesystem::path path;
  std::string error;  // empty when the directory is usable; else the message for the user (Windows-1252)
  bool ok() const { return error.empty(); }
};

// The one directory for the shipped almanac files, their indexes, the user's files and
// KalvoraW.Ini, chosen in this order:
//  1. KALVORA_DIR when it is set and not empty (taken as it is);
//  2. the program's own directory when it holds the shipped files and is writable (portable use);
//  3. $XDG_DATA_HOME/kalvora (default ~/.local/share/kalvora), created when missing and given a
//     copy of every shipped file from the installed <prefix>/share/kalvora (the program lives in
//     <prefix>/bin) that it does not have yet. Files already there, the user's among them, are
//     never overwritten.
DataDirectory ChooseDataDirectory(const DataDirectoryInputs& inputs);

// The installed directory of the shipped files for a program in `executableDir`.
std::filesystem::path InstalledShareDirectory(const std::filesystem::path& executableDir);

// True when `dir` holds the shipped files (the person file "Kalvora1.Dat" in any letter case).
bool HoldsShippedFiles(const std::filesystem::path& dir);

// The file `name` in `dir`. Files copied from DOS often differ in letter case only
// (KALVORA1.DAT), so an existing file whose name matches ignoring ASCII case is found too;
// when there is none, the path is dir/name as given, for creating it.
std::filesystem::path DataFilePath(const std::filesystem::path& dir, std::string_view name);

}  // namespace kalvora
