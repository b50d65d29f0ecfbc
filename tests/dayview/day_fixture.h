// The almanac fixture set with the rows of tests/fixtures/dayview added, built once per test
// program, and scratch directories for user files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "store/store.h"

namespace kalvora::testing {

inline const std::filesystem::path& DayScratch() {
  struct Root {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("kvday-" + std::to_string(::getpid()));
    ~Root() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Root root;
  return root.path;
}

inline std::filesystem::path FreshDayDir(const std::string& name) {
  const std::filesystem::path dir = DayScratch() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline const std::filesystem::path& DayFixture() {
  static const std::filesystem::path dir = [] {
    namespace fs = std::filesystem;
    const fs::path source = FreshDayDir("source");
    fs::copy(fs::path(KALVORA_SOURCE_DIR) / "tests/fixtures/almanac", source, fs::copy_options::recursive);
    for (const auto& extra : fs::directory_iterator(fs::path(KALVORA_SOURCE_DIR) / "tests/fixtures/dayview")) {
      if (extra.path().extension() != ".tsv") continue;
      std::ifstream in(extra.path(), std::ios::binary);
      std::ofstream out(source / extra.path().filename(), std::ios::binary | std::ios::app);
      out << in.rdbuf();
    }
    const fs::path built = FreshDayDir("built");
    const std::string cmd = std::string("\"") + KALVORA_BINARY_DIR + "/kalvora-mkdata\" --partial-sayings --out \"" +
                            built.string() + "\" \"" + source.string() + "\" >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "cannot build the fixture set: %s\n", cmd.c_str());
      std::abort();
    }
    return built;
  }();
  return dir;
}

// The store session of the test program, started at its first use.
inline StoreSession& StartDayStore() {
  static StoreSession store;
  if (!store.StoreInitialised() && !store.InitStore().ok()) std::abort();
  return store;
}

}  // namespace kalvora::testing
