// The fixture data sets of the tests: the almanac of tests/fixtures/almanac built with
// kalvora-mkdata (optionally with the rows of another fixture folder added), private copies of
// it, scratch directories removed when the test program ends, and the program's store session.
// Works in GoogleTest and QtTest programs alike (a fault ends the program with a message).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "store/store.h"

namespace kalvora::testing {

// The scratch root of this test process, removed when the process ends.
inline const std::filesystem::path& ScratchRoot() {
  struct Root {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("kvtest-" + std::to_string(::getpid()));
    ~Root() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Root root;
  return root.path;
}

// An empty directory of that name under the scratch root.
inline std::filesystem::path FreshDir(const std::string& name) {
  std::filesystem::path dir = ScratchRoot() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Builds the fixture almanac into a fresh directory `name`, without index or user files. With
// `extraRows` (a folder of tests/fixtures) that folder's .tsv rows are added to the tables of
// the same names first.
inline std::filesystem::path BuildFixtureSet(const std::string& name, const std::string& extraRows = {}) {
  namespace fs = std::filesystem;
  const fs::path almanac = fs::path(KALVORA_SOURCE_DIR) / "tests/fixtures/almanac";
  fs::path source = almanac;
  if (!extraRows.empty()) {
    source = FreshDir(name + "-source");
    fs::copy(almanac, source, fs::copy_options::recursive);
    for (const auto& extra : fs::directory_iterator(fs::path(KALVORA_SOURCE_DIR) / "tests/fixtures" / extraRows)) {
      if (extra.path().extension() != ".tsv") continue;
      std::ifstream in(extra.path(), std::ios::binary);
      std::ofstream out(source / extra.path().filename(), std::ios::binary | std::ios::app);
      out << in.rdbuf();
    }
  }
  const fs::path built = FreshDir(name);
  const std::string cmd = std::string("\"") + KALVORA_BINARY_DIR + "/kalvora-mkdata\" --partial-sayings --out \"" +
                          built.string() + "\" \"" + source.string() + "\" >/dev/null";
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "cannot build the fixture set: %s\n", cmd.c_str());
    std::abort();
  }
  return built;
}

// The fixture almanac, built once per test program.
inline const std::filesystem::path& BuiltFixture() {
  static const std::filesystem::path dir = BuildFixtureSet("built");
  return dir;
}

// The fixture almanac with the day view's rows (tests/fixtures/dayview), built once.
inline const std::filesystem::path& DayFixture() {
  static const std::filesystem::path dir = BuildFixtureSet("built-dayview", "dayview");
  return dir;
}

// Overwrites bytes of a file in place, as damage would.
inline void PatchFile(const std::string& path, size_t offset, const std::string& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A private copy of a built set, for tests that change files.
inline std::string FixtureCopy(const std::string& name, const std::filesystem::path& built = BuiltFixture()) {
  const std::filesystem::path dir = FreshDir(name);
  for (const auto& e : std::filesystem::directory_iterator(built))
    std::filesystem::copy(e.path(), dir / e.path().filename());
  return dir.string();
}

// The store session of the test program, started at its first use.
inline StoreSession& StartStore() {
  static StoreSession store;
  if (!store.StoreInitialised() && !store.InitStore().ok()) {
    std::fprintf(stderr, "cannot start the store\n");
    std::abort();
  }
  return store;
}

// Damages the stored record `reference` of `block`: in use, but without its length word.
inline bool DamageRecord(FileBlock* block, int32_t reference) {
  const std::string garbage(4, '\0');
  return StartStore()
      .PutVarRecord(block, reference, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(garbage.data()), 4))
      .ok();
}

}  // namespace kalvora::testing
