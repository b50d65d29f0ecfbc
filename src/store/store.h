#pragma once
// The record store: files of fixed-length records (data files) with B-tree
// index files, grouped into file blocks. A StoreSession holds the page buffers
// and the open file blocks; every call returns a Status that the caller reads.
//
//   StoreSession store;
//   if (!store.InitStore().ok()) ...;
//   Status s = store.CreateFileBlock(dir + "/Kalvora1", 32, 2, keys);
//   FileBlock* fb = nullptr;
//   s = store.OpenFileBlock(dir + "/Kalvora1", fb);
//   int32_t rec = 0;
//   s = store.AddVarRecord(fb, bytes, rec);   s = store.AddKey(fb, 1, key, rec);
//   for (s = store.SeekKey(fb, 1, day, ref, found); s.ok() && found == day; s = store.NextKey(fb, 1, ref, found)) ...
//   s = store.CloseFileBlock(fb);
//   s = store.ExitStore();   // or let the session go: it closes what is open

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "store/status.h"

namespace kalvora {

// An open file block: a data file with its index file. Opaque to callers;
// a pointer that is not an open file block is refused with 10445.
struct FileBlock;

// One pair per index, in index order: key length K (1 to 30) and whether
// duplicate keys are allowed.
struct KeyDescriptor {
  uint8_t keyLength = 0;
  bool duplicates = false;
};
using KeyDescriptors = std::array<KeyDescriptor, 10>;

inline constexpr int kMaxIndexes = 10;
inline constexpr int kMaxVarRecordLength = 65520;
inline constexpr int kPageBuffers = 8;

struct RebuildParams;
namespace store {
class FileSystem;
struct SessionState;
}  // namespace store

enum class OpenMode { Exclusive, Shared };

class StoreSession {
 public:
  // The session works on the given file system (the operating system's unless a test puts its own there).
  StoreSession();
  explicit StoreSession(store::FileSystem& fs);
  // Closes what is still open, as ExitStore does.
  ~StoreSession();
  StoreSession(const StoreSession&) = delete;
  StoreSession& operator=(const StoreSession&) = delete;

  // --- Start and end ---------------------------------------------------------
  Status InitStore();  // allocates the 8 page buffers; 10450 when already initialised
  // Closes every open file block in opening order, keeping the first error; the
  // store ends only when all closed.
  Status ExitStore();
  bool StoreInitialised() const;
  store::FileSystem& FileSystem() const;
  // How long an opening, creation or rebuild waits for the block's lock before it gives up
  // with 9908 (another process holds it).
  void SetLockWait(int milliseconds);
  int LockWait() const;

  // --- File blocks -----------------------------------------------------------
  // name: a path without extension, e.g. dir + "/Kalvora1" (see docs/file-formats.md
  // for the name rules). Creates the data file ".DAT" and, with indexes, ".IX"; leaves them closed.
  Status CreateFileBlock(std::string_view name, int32_t recordLength, int indexCount, const KeyDescriptors& keys);
  // The same, but a block whose data file is there already (looked at under the block's lock,
  // so that two programs starting together never replace each other's new block) stays as it is.
  Status CreateNewFileBlock(std::string_view name, int32_t recordLength, int indexCount, const KeyDescriptors& keys);
  // On failure fb keeps its previous value; 10010 means the file block must be rebuilt.
  // Exclusive: this opening alone may read and write the block (any other gets 9908).
  // Shared: any number of readers side by side; a change waits to hold the block alone.
  Status OpenFileBlock(std::string_view name, FileBlock*& fb, OpenMode mode = OpenMode::Exclusive);
  Status FlushFileBlock(FileBlock* fb);   // writes everything back and commits (fsync)
  Status CloseFileBlock(FileBlock*& fb);  // writes everything back, closes, sets fb to nullptr
  // Rebuilds the data file and the indexes of a file block that is not open (store/rebuild.h).
  Status RebuildFileBlock(const RebuildParams& params);

  // For a block whose records each give at most one key per index: the cheap checks of
  // store/store_check.h; 10010 when the block must be rebuilt.
  Status CheckFileBlock(FileBlock* fb);

  // Whether the block's files were opened for writing (a reader may be denied it).
  bool Writable(FileBlock* fb) const;

  Status RecordLength(FileBlock* fb, int32_t& length);  // L of the data file
  Status IndexCount(FileBlock* fb, int& count);

  // --- Fixed-length records (L bytes each; shorter input is padded with zeros) --
  Status AddRecord(FileBlock* fb, std::span<const uint8_t> data, int32_t& record);
  Status DeleteRecord(FileBlock* fb, int32_t record);
  Status GetRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer);  // fills min(L, size) bytes
  Status PutRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data);
  // Records handed out and not free (sections, not variable records).
  Status UsedRecords(FileBlock* fb, int32_t& count);

  // --- Variable-length records (chains of sections, at most 65520 bytes) -----
  Status AddVarRecord(FileBlock* fb, std::span<const uint8_t> data, int32_t& record);
  // Reads at most buffer.size() (and at most 65520) bytes; length is the number read.
  Status GetVarRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer, size_t& length);
  Status PutVarRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data);  // keeps its number
  Status DeleteVarRecord(FileBlock* fb, int32_t record);

  // --- Keys (index 1 to IndexCount; keys are byte strings of up to K bytes) ---
  Status AddKey(FileBlock* fb, int index, std::string_view key, int32_t reference);
  // In an index without duplicates the reference is not compared.
  Status DeleteKey(FileBlock* fb, int index, std::string_view key, int32_t reference);
  // The reference of the key; with duplicates the first entry of that key.
  Status FindKey(FileBlock* fb, int index, std::string_view key, int32_t& reference);
  // The first entry whose key is >= key.
  Status SeekKey(FileBlock* fb, int index, std::string_view key, int32_t& reference, std::string& found);
  // The entry (key, reference); if absent: direction > 0 the next entry after its
  // place, < 0 the last one before it, 0 fails with 10270.
  Status FindKeyAndRef(FileBlock* fb, int index, std::string_view key, int32_t reference, int direction,
                       int32_t& foundReference, std::string& foundKey);
  // Step the cursor; reference and key hold, on input, the entry the caller
  // received last (used only to find the place again after the index changed).
  Status NextKey(FileBlock* fb, int index, int32_t& reference, std::string& key);
  Status PrevKey(FileBlock* fb, int index, int32_t& reference, std::string& key);
  Status ClearKey(FileBlock* fb, int index);  // NextKey then gives the first entry, PrevKey the last
  Status UsedKeys(FileBlock* fb, int index, int32_t& count);

 private:
  std::unique_ptr<store::SessionState> state_;
};

}  // namespace kalvora
