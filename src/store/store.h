#pragma once
// The record store: files of fixed-length records (data files) with B-tree
// index files, grouped into file blocks. Every call reports through StoreOk and
// StoreError (store/status.h); test StoreOk after each call.
//
//   InitStore();
//   CreateFileBlock(dir + "/Kalvora1", 32, 2, keys);
//   FileBlock* fb = nullptr;
//   OpenFileBlock(dir + "/Kalvora1", fb);
//   int32_t rec = AddVarRecord(fb, bytes);   AddKey(fb, 1, key, rec);
//   SeekKey(fb, 1, day, ref, found);  while (StoreOk && found == day) { ...; NextKey(fb, 1, ref, found); }
//   CloseFileBlock(fb);
//   ExitStore();

#include <array>
#include <cstdint>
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

// --- Store start and end -------------------------------------------------
void InitStore();  // allocates the 8 page buffers; 10450 when already initialised
// Closes every open file block in opening order, keeping the first error; the
// store ends only when all closed. At process end this happens by itself.
void ExitStore();
bool StoreInitialised();

// --- File blocks -----------------------------------------------------------
// name: a path without extension, e.g. dir + "/Kalvora1" (see docs/file-formats.md
// for the name rules). Creates the data file ".DAT" and, with indexes, ".IX"; leaves them closed.
void CreateFileBlock(std::string_view name, int32_t recordLength, int indexCount, const KeyDescriptors& keys);
// On failure fb keeps its previous value; 10010 means the file block must be rebuilt.
void OpenFileBlock(std::string_view name, FileBlock*& fb);
void FlushFileBlock(FileBlock* fb);   // writes everything back and commits (fsync)
void CloseFileBlock(FileBlock*& fb);  // writes everything back, closes, sets fb to nullptr

int32_t RecordLength(FileBlock* fb);  // L of the data file
int IndexCount(FileBlock* fb);

// --- Fixed-length records (L bytes each; shorter input is padded with zeros) --
int32_t AddRecord(FileBlock* fb, std::span<const uint8_t> data);
void DeleteRecord(FileBlock* fb, int32_t record);
void GetRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer);  // fills min(L, size) bytes
void PutRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data);
int32_t UsedRecords(FileBlock* fb);  // records handed out and not free (sections, not variable records)

// --- Variable-length records (chains of sections, at most 65520 bytes) -----
int32_t AddVarRecord(FileBlock* fb, std::span<const uint8_t> data);
// Reads at most buffer.size() (and at most 65520) bytes; returns the number read.
size_t GetVarRecord(FileBlock* fb, int32_t record, std::span<uint8_t> buffer);
void PutVarRecord(FileBlock* fb, int32_t record, std::span<const uint8_t> data);  // keeps its number
void DeleteVarRecord(FileBlock* fb, int32_t record);

// --- Keys (index 1 to IndexCount; keys are byte strings of up to K bytes) ---
void AddKey(FileBlock* fb, int index, std::string_view key, int32_t reference);
// In an index without duplicates the reference is not compared.
void DeleteKey(FileBlock* fb, int index, std::string_view key, int32_t reference);
// The reference of the key; with duplicates the first entry of that key.
int32_t FindKey(FileBlock* fb, int index, std::string_view key);
// The first entry whose key is >= key.
void SeekKey(FileBlock* fb, int index, std::string_view key, int32_t& reference, std::string& found);
// The entry (key, reference); if absent: direction > 0 the next entry after its
// place, < 0 the last one before it, 0 fails with 10270.
void FindKeyAndRef(FileBlock* fb, int index, std::string_view key, int32_t reference, int direction,
                   int32_t& foundReference, std::string& foundKey);
// Step the cursor; reference and key hold, on input, the entry the caller
// received last (used only to find the place again after the index changed).
void NextKey(FileBlock* fb, int index, int32_t& reference, std::string& key);
void PrevKey(FileBlock* fb, int index, int32_t& reference, std::string& key);
void ClearKey(FileBlock* fb, int index);  // NextKey then gives the first entry, PrevKey the last
int32_t UsedKeys(FileBlock* fb, int index);

}  // namespace kalvora
