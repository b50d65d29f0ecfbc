#pragma once
// Shared by the store's fuzz targets: a scratch directory per process, the
// store started once, and the input written out as the files of a file block.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "store/store.h"

namespace kalvora::fuzz {

inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvora-fuzz-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    return tmpl;
  }();
  return dir;
}

// The session of the fuzz process, started at its first use.
inline StoreSession& StartStore() {
  static StoreSession store;
  if (!store.StoreInitialised() && !store.InitStore().ok()) std::abort();
  return store;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

inline void RemoveBlockFiles(const std::string& name) {
  for (const char* ext : {".DAT", ".IX", ".SAV", ".MSG", ".DIA"}) std::remove((name + ext).c_str());
}

// Fails loudly, so that the fuzzer keeps the input.
inline void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "store fuzz check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace kalvora::fuzz
