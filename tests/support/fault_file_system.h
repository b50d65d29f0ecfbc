#pragma once
// A file system for the store that fails where a test says: at one call (a failed write,
// a failed fsync), or at every call from one on, which is what a process killed after
// that call leaves behind. Only the calls that change a file count as steps; a crash
// between two reads is the same as a crash after the change before them.

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdint>

#include "store/file_system.h"

namespace kalvora::testing {

class FaultFileSystem final : public store::FileSystem {
 public:
  // Every change from step `after + 1` on fails, and so does every read: the process is gone.
  void CrashAfter(int64_t after) { crashAfter_ = after; }
  // Step `at` fails with `err` (and changes nothing); the others pass.
  void FailAt(int64_t at, int err) {
    failAt_ = at;
    failErrno_ = err;
  }
  int64_t steps() const { return steps_; }
  bool crashed() const { return crashed_; }

  int Open(const char* path, int flags, mode_t mode) override {
    if ((flags & (O_CREAT | O_TRUNC)) != 0 ? !Step() : crashed_) return Refuse();
    return real_.Open(path, flags, mode);
  }
  // A dead process's descriptors are closed by the system, locks with them.
  int Close(int fd) override { return real_.Close(fd); }
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    if (crashed_) return Refuse();
    return real_.PRead(fd, buffer, count, offset);
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    if (!Step()) return Refuse();
    return real_.PWrite(fd, buffer, count, offset);
  }
  int Fsync(int fd) override {
    if (!Step()) return Refuse();
    return real_.Fsync(fd);
  }
  int Ftruncate(int fd, off_t size) override {
    if (!Step()) return Refuse();
    return real_.Ftruncate(fd, size);
  }
  int Fstat(int fd, struct stat* st) override {
    if (crashed_) return Refuse();
    return real_.Fstat(fd, st);
  }
  int Stat(const char* path, struct stat* st) override {
    if (crashed_) return Refuse();
    return real_.Stat(path, st);
  }
  int Flock(int fd, int operation) override {
    if (crashed_ && (operation & LOCK_UN) == 0) return Refuse();
    return real_.Flock(fd, operation);
  }
  int Unlink(const char* path) override {
    if (!Step()) return Refuse();
    return real_.Unlink(path);
  }
  int Link(const char* from, const char* to) override {
    if (!Step()) return Refuse();
    return real_.Link(from, to);
  }
  int Rename(const char* from, const char* to) override {
    if (!Step()) return Refuse();
    return real_.Rename(from, to);
  }
  const void* Map(int fd, size_t size) override { return crashed_ ? nullptr : real_.Map(fd, size); }
  void Unmap(const void* address, size_t size) override { real_.Unmap(address, size); }

 private:
  // Counts a change; false when it must not happen.
  bool Step() {
    if (crashed_) return false;
    ++steps_;
    if (steps_ == failAt_) {
      pendingErrno_ = failErrno_;
      return false;
    }
    if (crashAfter_ >= 0 && steps_ > crashAfter_) {
      crashed_ = true;
      return false;
    }
    return true;
  }
  int Refuse() {
    errno = pendingErrno_ != 0 ? pendingErrno_ : EIO;
    pendingErrno_ = 0;
    return -1;
  }

  store::FileSystem& real_ = store::RealFileSystem();
  int64_t steps_ = 0;
  int64_t crashAfter_ = -1;
  int64_t failAt_ = -1;
  int failErrno_ = EIO;
  int pendingErrno_ = 0;
  bool crashed_ = false;
};

}  // namespace kalvora::testing
