// The fixture data set, built once per test program with kalvora-mkdata, and fresh copies of it
// for tests that change files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "store/store.h"

namespace kalvora::testing {

// The scratch root of this test process, removed when the process ends.
inline const std::filesystem::path& ScratchRoot() {
  struct Root {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("kvalm-" + std::to_string(::getpid()));
    ~Root() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Root root;
  return root.path;
}

inline std::filesystem::path FreshDir(const std::string& name) {
  std::filesystem::path dir = ScratchRoot() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The built fixture set (without index files), shared by the tests of one program.
inline const std::filesystem::path& BuiltFixture() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path out = FreshDir("built");
    std::string cmd = std::string("\"") + KALVORA_BINARY_DIR + "/kalvora-mkdata\" --partial-sayings --out \"" +
                      out.string() + "\" \"" + KALVORA_SOURCE_DIR + "/tests/fixtures/almanac\" >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return out;
  }();
  return dir;
}

// A private copy of the fixture set.
inline std::string FixtureCopy(const std::string& name) {
  std::filesystem::path dir = FreshDir(name);
  for (const auto& e : std::filesystem::directory_iterator(BuiltFixture()))
    std::filesystem::copy(e.path(), dir / e.path().filename());
  return dir.string();
}

// The store session of the test program, started at its first use.
inline StoreSession& StartStore() {
  static StoreSession store;
  if (!store.StoreInitialised()) {
    EXPECT_TRUE(store.InitStore().ok());
  }
  return store;
}

}  // namespace kalvora::testing
