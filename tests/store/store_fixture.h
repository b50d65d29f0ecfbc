/*
 * Lets a test write store calls as plain statements and check a status only where it matters. The
 * wrappers of StoreTest pass a call to store_ and overwrite last_, so an EXPECT_STORE_* or
 * ASSERT_STORE_* check speaks for the latest call, and an unchecked failure is forgotten at the
 * next one. SetUp makes dir_ and then starts the session; TearDown stops the session before it
 * removes the files under it. The free functions build, read and alter raw bytes beside the store.
 */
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

#include "store/file_io.h"
#include "store/rebuild.h"
#include "store/var_scan.h"
#include "store/store.h"

namespace kalvora::testing {

// The status of the fixture's last store call (see StoreTest).
#define EXPECT_STORE_OK() EXPECT_TRUE(last_.ok()) << "store code " << last_.code()
// ASSERT_TRUE returns from the enclosing function on failure, so this fits only functions that
// return void.
#define ASSERT_STORE_OK() ASSERT_TRUE(last_.ok()) << "store code " << last_.code()
#define EXPECT_STORE_ERROR(expected)     \
  do {                                   \
    EXPECT_FALSE(last_.ok());            \
    EXPECT_EQ(last_.code(), (expected)); \
  } while (0)
// A status a test gets back itself.
#define EXPECT_OK(expr)                                           \
  do {                                                            \
    const ::kalvora::Status status_ = (expr);                     \
    EXPECT_TRUE(status_.ok()) << "store code " << status_.code(); \
  } while (0)
// The expression is evaluated once, into status_, so a call with side effects does not run again
// when the message is built.
#define ASSERT_OK(expr)                                           \
  do {                                                            \
    const ::kalvora::Status status_ = (expr);                     \
    ASSERT_TRUE(status_.ok()) << "store code " << status_.code(); \
  } while (0)

// A file that cannot be opened gives an empty vector, just as an empty file does.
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
  // Opening for both reading and writing keeps the existing content and needs the file to exist;
  // out alone would empty it first.
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

inline std::vector<uint8_t> Pattern(size_t n, uint8_t seed = 0) {
  std::vector<uint8_t> v(n);
  // The i >> 8 term keeps the pattern from repeating every 256 bytes: i * 7 alone is 0 again in
  // the low byte at i = 256, while here that byte is seed + 1. A misplaced block of data therefore
  // shows up in a comparison.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return v;
}

inline KeyDescriptors Keys(std::initializer_list<KeyDescriptor> list) {
  KeyDescriptors k{};
  size_t i = 0;
  // The index is not checked, so the list must fit in KeyDescriptors; entries beyond the list keep
  // their value-initialised state.
  for (const auto& d : list) k[i++] = d;
  return k;
}

inline int32_t Long(const std::vector<uint8_t>& b, size_t at) {
  // Reads four bytes, lowest first: 01 02 00 00 gives 513 and FF FF FF FF gives -1. The top byte
  // is made unsigned before the shift because 0x80 << 24 does not fit in an int. The caller makes
  // sure that at + 3 lies inside the vector.
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

// The tests walk the store through long sequences of calls and look at the outcome of
// some of them: each call below goes to the fixture's session, keeps its status in last_
// (which the EXPECT_STORE_* macros read) and hands back the value the call gives.
class StoreTest : public ::testing::Test {
 protected:
  Status last_;
  StoreSession store_;

  void InitStore() { last_ = store_.InitStore(); }
  void ExitStore() { last_ = store_.ExitStore(); }
  bool StoreInitialised() const { return store_.StoreInitialised(); }
  void CreateFileBlock(std::string_view name, int32_t recordLength, int indexCount, const KeyDescriptors& keys) {
    last_ = store_.CreateFileBlock(name, recordLength, indexCount, keys);
  }
  // The pointer goes by reference here and in CloseFileBlock, so the session can change the test's
  // own variable.
  void OpenFileBlock(std::string_view name, FileBlock*& fb) { last_ = store_.OpenFileBlock(name, fb); }
  void FlushFileBlock(FileBlock* fb) { last_ = store_.FlushFileBlock(fb); }
  void CloseFileBlock(FileBlock*& fb) { last_ = store_.CloseFileBlock(fb); }
  void RebuildFileBlock(const RebuildParams& params) { last_ = store_.RebuildFileBlock(params); }
  int32_t RecordLength(FileBlock* fb) {
    // Starting from 0 gives a defined return value even if a failed call leaves v alone; the
    // result means something only when last_ is ok. The other wrappers that return a value work
    // the same way.
    int32_t v = 0;
    last_ = store_.RecordLength(fb, v);
    return v;
  }
  int IndexCount(FileBlock* fb) {
    int v = 0;
    last_ = store_.IndexCount(fb, v);
    return v;
  }
  int32_t AddRecord(FileBlock* fb, std::span<const uint8_t> data) {
    int32_t v = 0;
    last_ = store_.AddRecord(fb, data, v);
    return v;
  }
  void DeleteRecord(FileBlock* fb, int32_t record) { last_ = store_.DeleteRecord(fb, record); }
  void GetRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer) {
    last_ = store_.GetRecord(fb, record, buffer);
  }
  void PutRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data) {
    last_ = store_.PutRecord(fb, record, data);
  }
  int32_t UsedRecords(FileBlock* fb) {
    int32_t v = 0;
    last_ = store_.UsedRecords(fb, v);
    return v;
  }
  int32_t AddVarRecord(FileBlock* fb, std::span<const uint8_t> data) {
    int32_t v = 0;
    last_ = store_.AddVarRecord(fb, data, v);
    return v;
  }
  size_t GetVarRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer) {
    // The length comes back separately because the buffer is a span and keeps its size; the caller
    // cuts its own vector down to the length before comparing.
    size_t v = 0;
    last_ = store_.GetVarRecord(fb, record, buffer, v);
    return v;
  }
  void PutVarRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data) {
    last_ = store_.PutVarRecord(fb, record, data);
  }
  void DeleteVarRecord(FileBlock* fb, int32_t record) { last_ = store_.DeleteVarRecord(fb, record); }
  void AddKey(FileBlock* fb, int index, std::string_view key, int32_t reference) {
    last_ = store_.AddKey(fb, index, key, reference);
  }
  void DeleteKey(FileBlock* fb, int index, std::string_view key, int32_t reference) {
    last_ = store_.DeleteKey(fb, index, key, reference);
  }
  int32_t FindKey(FileBlock* fb, int index, std::string_view key) {
    int32_t v = 0;
    last_ = store_.FindKey(fb, index, key, v);
    return v;
  }
  void SeekKey(FileBlock* fb, int index, std::string_view key, int32_t& reference, std::string& found) {
    last_ = store_.SeekKey(fb, index, key, reference, found);
  }
  void FindKeyAndRef(FileBlock* fb, int index, std::string_view key, int32_t reference, int direction,
                     int32_t& foundReference, std::string& foundKey) {
    last_ = store_.FindKeyAndRef(fb, index, key, reference, direction, foundReference, foundKey);
  }
  void NextKey(FileBlock* fb, int index, int32_t& reference, std::string& key) {
    last_ = store_.NextKey(fb, index, reference, key);
  }
  void PrevKey(FileBlock* fb, int index, int32_t& reference, std::string& key) {
    last_ = store_.PrevKey(fb, index, reference, key);
  }
  void ClearKey(FileBlock* fb, int index) { last_ = store_.ClearKey(fb, index); }
  int32_t UsedKeys(FileBlock* fb, int index) {
    int32_t v = 0;
    last_ = store_.UsedKeys(fb, index, v);
    return v;
  }

  uint32_t ScanVarRecord(store::StoreFile& file, int32_t recordLength, int32_t& position, bool countOnly,
                         std::span<uint8_t> buffer, int maxSections) {
    uint32_t v = 0;
    // The qualified name is needed: a plain ScanVarRecord would find this member instead of the
    // free function.
    last_ = ::kalvora::ScanVarRecord(file, recordLength, position, countOnly, buffer, maxSections, v);
    return v;
  }
  store::FileSystem& fs_ = store::RealFileSystem();

  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the template must be a writable string, and
    // afterwards it holds the real name. dir_ is set only once that has succeeded.
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvora-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    InitStore();
    ASSERT_STORE_OK();
  }
  void TearDown() override {
    // The session may already be stopped, by the test itself or because SetUp failed early;
    // GoogleTest runs TearDown in that case too.
    if (StoreInitialised()) ExitStore();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The create and open wrappers take a full path, while Make and Exists apply Name themselves and
  // expect the bare file name.
  std::string Name(std::string_view base) const { return dir_ + "/" + std::string(base); }
  bool Exists(std::string_view base) const { return std::filesystem::exists(Name(base)); }

  // Creates and opens a file block; fails the test on error.
  FileBlock* Make(std::string_view base, int32_t recordLength, int indexCount, const KeyDescriptors& keys) {
    CreateFileBlock(Name(base), recordLength, indexCount, keys);
    EXPECT_STORE_OK();
    // A failure above or below does not stop the function, so the caller can get nullptr back if
    // the open leaves fb unset.
    FileBlock* fb = nullptr;
    OpenFileBlock(Name(base), fb);
    EXPECT_STORE_OK();
    return fb;
  }

  std::string dir_;
};

}  // namespace kalvora::testing
