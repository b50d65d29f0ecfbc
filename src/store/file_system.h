#pragma once
// The operating system's file calls as the store uses them, behind one interface,
// so that a test can put a file layer under the store that fails a call or stops
// the world after it (a crash). Each call behaves as its POSIX namesake: a result
// below 0 is a failure, and errno tells which.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace kalvora::store {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual int Close(int fd) = 0;
  virtual ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) = 0;
  virtual ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Ftruncate(int fd, off_t size) = 0;
  virtual int Fstat(int fd, struct stat* st) = 0;
  virtual int Stat(const char* path, struct stat* st) = 0;
  // flock(2): LOCK_SH, LOCK_EX, LOCK_UN, with LOCK_NB.
  virtual int Flock(int fd, int operation) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual int Link(const char* from, const char* to) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  // A read-only shared mapping of the first `size` bytes; nullptr when it cannot be had.
  virtual const void* Map(int fd, size_t size) = 0;
  virtual void Unmap(const void* address, size_t size) = 0;
};

// The operating system itself.
FileSystem& RealFileSystem();

}  // namespace kalvora::store
