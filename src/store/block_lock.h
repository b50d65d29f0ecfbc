#pragma once
// The lock of a file block, held across processes for as long as the block is
// open, rebuilt or created. It lies on a lock file beside the data file (".LCK"),
// which outlives every rename of the data file; the data file itself is locked
// only where no lock file can be made (a data directory without write access,
// where nothing can be renamed either). Readers share it, writers hold it alone.
// A lock that cannot be had within the wait is 9908, never an endless wait.

#include "store/file_names.h"
#include "store/file_system.h"
#include "store/status.h"

namespace kalvora::store {

class BlockLock {
 public:
  BlockLock() = default;
  ~BlockLock() { Release(); }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;
  BlockLock(BlockLock&& other) noexcept { *this = std::move(other); }
  BlockLock& operator=(BlockLock&& other) noexcept;

  // Takes the block's lock, shared or alone, waiting at most waitMs.
  Status Acquire(FileSystem& fs, const FileBlockNames& names, bool exclusive, int waitMs);
  // From shared to alone and back, for a reader that has to write.
  Status Upgrade(int waitMs);
  void Downgrade();
  void Release();

  bool held() const { return fd_ >= 0 || unlockable_; }
  bool exclusive() const { return exclusive_; }

 private:
  FileSystem* fs_ = nullptr;
  int fd_ = -1;
  bool exclusive_ = false;
  // Nothing to lock (no lock file and no data file in a directory that cannot hold one):
  // whatever the opening then finds is missing anyway.
  bool unlockable_ = false;
};

}  // namespace kalvora::store
