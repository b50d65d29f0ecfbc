#include "store/block_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "store/file_io.h"

namespace kalvora::store {
namespace {

// Tries the lock until it is had or the wait is over; the wait is polled
// because flock(2) knows no time-out.
Status TakeWithin(FileSystem& fs, int fd, int operation, int waitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (fs.Flock(fd, operation | LOCK_NB) == 0) return Status::Ok();
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK) return Fail(StoreCodeForErrno(err, FileOp::Access, {}));
    if (std::chrono::steady_clock::now() >= until) return Fail(store_code::kAccessDenied);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

BlockLock& BlockLock::operator=(BlockLock&& other) noexcept {
  if (this != &other) {
    Release();
    fs_ = other.fs_;
    fd_ = other.fd_;
    exclusive_ = other.exclusive_;
    unlockable_ = other.unlockable_;
    other.fd_ = -1;
    other.unlockable_ = false;
  }
  return *this;
}

Status BlockLock::Acquire(FileSystem& fs, const FileBlockNames& names, bool exclusive, int waitMs) {
  Release();
  fs_ = &fs;
  int fd = fs.Open(names.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // An existing lock file locks as well when it is only readable.
    fd = fs.Open(names.lock.c_str(), O_RDONLY | O_CLOEXEC, 0);
    // No lock file and no way to make one: the directory takes no writer, so the data
    // file's own lock is enough between readers and whoever made the directory so.
    if (fd < 0 && errno == ENOENT) fd = fs.Open(names.data.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0 && errno == ENOENT) {
      if (exclusive) return Fail(store_code::kAccessDenied);
      unlockable_ = true;
      exclusive_ = false;
      return Status::Ok();
    }
  }
  if (fd < 0) return Fail(StoreCodeForErrno(errno, FileOp::Create, names.lock));
  if (const Status s = TakeWithin(fs, fd, exclusive ? LOCK_EX : LOCK_SH, waitMs); !s.ok()) {
    fs.Close(fd);
    return s;
  }
  fd_ = fd;
  exclusive_ = exclusive;
  return Status::Ok();
}

Status BlockLock::Upgrade(int waitMs) {
  if (exclusive_) return Status::Ok();
  if (fd_ < 0) return Fail(store_code::kAccessDenied);
  STORE_RETURN_IF_ERROR(TakeWithin(*fs_, fd_, LOCK_EX, waitMs));
  exclusive_ = true;
  return Status::Ok();
}

void BlockLock::Downgrade() {
  if (!exclusive_ || fd_ < 0) return;
  // Going back to shared never has to wait: nobody else holds the lock.
  if (fs_->Flock(fd_, LOCK_SH | LOCK_NB) == 0) exclusive_ = false;
}

void BlockLock::Release() {
  if (fd_ >= 0) fs_->Close(fd_);  // closing the descriptor drops the lock
  fd_ = -1;
  exclusive_ = false;
  unlockable_ = false;
}

}  // namespace kalvora::store
