/*
 * Hands the store's file calls straight to the operating system. Results and errno reach the
 * caller as the system left them, so short transfers and interrupted calls are the caller's to
 * handle. The object holds no state, and RealFileSystem gives every caller the same one.
 */
#include "store/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace kalvora::store {
namespace {

class PosixFileSystem final : public FileSystem {
 public:
  int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  int Close(int fd) override { return ::close(fd); }
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    return ::pread(fd, buffer, count, offset);
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    return ::pwrite(fd, buffer, count, offset);
  }
  int Fsync(int fd) override { return ::fsync(fd); }
  int Ftruncate(int fd, off_t size) override { return ::ftruncate(fd, size); }
  int Fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
  int Stat(const char* path, struct stat* st) override { return ::stat(path, st); }
  int Flock(int fd, int operation) override { return ::flock(fd, operation); }
  int Unlink(const char* path) override { return ::unlink(path); }
  int Link(const char* from, const char* to) override { return ::link(from, to); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  // mmap reports failure as MAP_FAILED, which is not a null pointer, so it is translated to what
  // the interface promises. A size of 0 fails too: an empty file gets no mapping.
  const void* Map(int fd, size_t size) override {
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : p;
  }
  void Unmap(const void* address, size_t size) override { ::munmap(const_cast<void*>(address), size); }
};

}  // namespace

FileSystem& RealFileSystem() {
  // Never destroyed: file blocks closed at process end may still need it.
  static PosixFileSystem* fs = new PosixFileSystem;
  return *fs;
}

}  // namespace kalvora::store
