// User files in a fresh directory of their own, for the tests of the entry rules.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "almanac/user_files.h"
#include "entry/user_record_access.h"
#include "store/store.h"

namespace kalvora::testing {

inline std::filesystem::path EntryScratch(const std::string& name) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kventry-" + std::to_string(::getpid()));
  std::filesystem::path dir = root / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// While it lives, no file of this process may grow: writes that would make a file longer fail
// as on a full disk.
class FilesCannotGrow {
 public:
  FilesCannotGrow() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FilesCannotGrow() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// The store session of the test program, started at its first use.
inline StoreSession& EntryStore() {
  static StoreSession store;
  if (!store.StoreInitialised()) (void)store.InitStore();
  return store;
}

struct UserFilesFixture {
  std::filesystem::path dir;
  UserFiles files;
  UserRecordAccess records{&files};
  bool opened = false;
  explicit UserFilesFixture(const std::string& name) : dir(EntryScratch(name)) {
    opened = files.Open(EntryStore(), dir.string());
  }
  bool Reopen() { return files.Open(EntryStore(), dir.string()); }
  ~UserFilesFixture() {
    files.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace kalvora::testing
