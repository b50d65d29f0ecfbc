#pragma once
// The thin layer of file primitives under every file of the record store, on the
// file system the store session was given.

#include <cstdint>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/status.h"

namespace kalvora::store {

struct StoreFile {
  // A file has one owner: a copy would close its handle and unmap its memory a second time.
  StoreFile() = default;
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  FileSystem* fs = nullptr;
  int fd = -1;  // -1 when closed
  bool writable = false;
  // A small read-ahead window for files read in many little pieces (data files):
  // the sections of a variable record lie side by side, so one read serves them all.
  // Writes go through to the file and update the window, so it never goes stale.
  bool readAhead = false;
  int64_t windowStart = 0;
  std::vector<uint8_t> window;
  // Such a file is also mapped read-only, as far as it reached when last looked
  // at: a record read out of order then costs a copy, not a system call. Writes
  // still go through pwrite; the shared mapping sees them. Reads past the mapped
  // size look at the file's size again and map it anew if it grew.
  const uint8_t* map = nullptr;
  size_t mapSize = 0;
  // Write-behind for a file written front to back in little pieces (the new
  // data file of a rebuild): consecutive writes collect here and go out in one
  // piece before any other access. A failed write then shows at that access.
  bool writeBehind = false;
  int64_t pendingStart = 0;
  std::vector<uint8_t> pending;
};

inline constexpr size_t kWriteBehindBytes = 65536;
// Writes out what write-behind holds.
Status FileFlushPending(StoreFile& file);

inline constexpr size_t kReadAheadBytes = 4096;    // window of a forward scan
inline constexpr size_t kRecordWindowBytes = 512;  // window below a record read out of order

Status FileCreate(FileSystem& fs, const std::string& path, StoreFile& file);  // truncates an existing file
// Locks are the file block's (store/block_lock.h), not the files'.
enum class FileAccess { ReadWrite, ReadOnly, ReadWriteIfAllowed };
Status FileOpen(FileSystem& fs, const std::string& path, StoreFile& file, FileAccess access = FileAccess::ReadWrite);
Status FileClose(StoreFile& file);
Status FileDelete(FileSystem& fs, const std::string& path);
// Renames without replacing: an existing target makes it fail, as the store relies on.
Status FileRename(FileSystem& fs, const std::string& from, const std::string& to);
bool FileExists(FileSystem& fs, const std::string& path);
Status FileReadAt(StoreFile& file, int64_t offset, void* buffer, size_t count);  // exactly count bytes
// Reads up to count bytes; got is how many were there (short at the end of the file).
Status FileReadSomeAt(StoreFile& file, int64_t offset, void* buffer, size_t count, size_t& got);
Status FileWriteAt(StoreFile& file, int64_t offset, const void* buffer, size_t count);
Status FileWriteZerosAt(StoreFile& file, int64_t offset, size_t count);
Status FileSize(StoreFile& file, int64_t& size);
Status FileCommit(StoreFile& file);  // fsync
// Makes the names in the directory of `path` durable (after a create, rename or delete).
// Best effort: some file systems refuse to sync a directory, and the names are right anyway.
void SyncDirectoryOf(FileSystem& fs, const std::string& path);

// The store code for an operating-system error of the given primitive (errno value).
enum class FileOp { Create, Open, Close, Delete, Rename, Access };
uint16_t StoreCodeForErrno(int err, FileOp op, const std::string& path);

}  // namespace kalvora::store
