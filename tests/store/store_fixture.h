#pragma once
// A scratch directory per test with the store started, and small file helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace kalvora::testing {

#define EXPECT_STORE_OK() EXPECT_TRUE(::kalvora::StoreOk) << "StoreError " << ::kalvora::StoreError
#define ASSERT_STORE_OK() ASSERT_TRUE(::kalvora::StoreOk) << "StoreError " << ::kalvora::StoreError
#define EXPECT_STORE_ERROR(code)              \
  do {                                        \
    EXPECT_FALSE(::kalvora::StoreOk);         \
    EXPECT_EQ(::kalvora::StoreError, (code)); \
  } while (0)

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites bytes in place, as damage or another program would.
inline void PatchBytes(const std::string& path, size_t offset, const std::vector<uint8_t>& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

inline std::vector<uint8_t> Pattern(size_t n, uint8_t seed = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return v;
}

inline KeyDescriptors Keys(std::initializer_list<KeyDescriptor> list) {
  KeyDescriptors k{};
  size_t i = 0;
  for (const auto& d : list) k[i++] = d;
  return k;
}

inline int32_t Long(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvora-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    InitStore();
    ASSERT_STORE_OK();
  }
  void TearDown() override {
    if (StoreInitialised()) ExitStore();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Name(std::string_view base) const { return dir_ + "/" + std::string(base); }
  bool Exists(std::string_view base) const { return std::filesystem::exists(Name(base)); }

  // Creates and opens a file block; fails the test on error.
  FileBlock* Make(std::string_view base, int32_t recordLength, int indexCount, const KeyDescriptors& keys) {
    CreateFileBlock(Name(base), recordLength, indexCount, keys);
    EXPECT_STORE_OK();
    FileBlock* fb = nullptr;
    OpenFileBlock(Name(base), fb);
    EXPECT_STORE_OK();
    return fb;
  }

  std::string dir_;
};

}  // namespace kalvora::testing
