#include "store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "store/status.h"

namespace kalvora::store {

namespace {

// ENOENT on Linux covers both a missing file and a missing directory on its
// path; the two get different codes, so look at the directory part.
bool ParentDirectoryMissing(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return false;
  struct stat st {};
  const std::string dir = path.substr(0, slash);
  return ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

Status FailErrno(int err, FileOp op, const std::string& path = {}) { return Fail(StoreCodeForErrno(err, op, path)); }

void DropWindow(StoreFile& file) {
  file.window.clear();
  file.windowStart = 0;
}

void DropMap(StoreFile& file) {
  if (file.map != nullptr) file.fs->Unmap(file.map, file.mapSize);
  file.map = nullptr;
  file.mapSize = 0;
}

// Maps the file as far as fstat says it reaches, never further: a page past
// the end of the file would fault (SIGBUS). The store never shortens a file
// it holds open, and the exclusive lock keeps cooperating processes from it.
void Remap(StoreFile& file) {
  struct stat st {};
  if (file.fs->Fstat(file.fd, &st) != 0 || st.st_size <= 0) return;
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size <= file.mapSize || size > SIZE_MAX) return;
  DropMap(file);
  const void* p = file.fs->Map(file.fd, static_cast<size_t>(size));
  if (p == nullptr) return;  // reads keep using pread
  file.map = static_cast<const uint8_t*>(p);
  file.mapSize = static_cast<size_t>(size);
}

// Copies the range out of the mapping if it lies wholly inside; false sends
// the read down the pread path (a short read at the end of the file, or no
// mapping at all).
bool ReadFromMap(StoreFile& file, int64_t offset, uint8_t* out, size_t count) {
  const auto from = static_cast<uint64_t>(offset);
  if (count > UINT64_MAX - from) return false;
  const uint64_t end = from + count;
  if (end > file.mapSize) {
    Remap(file);
    if (end > file.mapSize) return false;
  }
  std::memcpy(out, file.map + offset, count);
  return true;
}

}  // namespace

uint16_t StoreCodeForErrno(int err, FileOp op, const std::string& path) {
  using namespace store_code;
  switch (err) {
    case ENOENT:
      if (op == FileOp::Create) return kPathNotFound;
      return ParentDirectoryMissing(path) ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EXDEV:
      return kPathNotFound;  // not the same device
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kShortWrite;
    case EIO:
    case ENXIO:
    case ENODEV:
      return kDeviceNotReady;
    default:
      return kOtherOsError;
  }
}

Status FileCreate(FileSystem& fs, const std::string& path, StoreFile& file) {
  const int fd = fs.Open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FailErrno(errno, FileOp::Create, path);
  DropMap(file);
  file.fs = &fs;
  file.fd = fd;
  file.writable = true;
  DropWindow(file);
  return Status::Ok();
}

Status FileOpen(FileSystem& fs, const std::string& path, StoreFile& file, FileAccess access) {
  bool writable = access != FileAccess::ReadOnly;
  int fd = fs.Open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
  if (fd < 0 && access == FileAccess::ReadWriteIfAllowed && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    writable = false;
    fd = fs.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  }
  if (fd < 0) return FailErrno(errno, FileOp::Open, path);
  struct stat st {};
  if (fs.Fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    fs.Close(fd);
    return Fail(store_code::kAccessDenied);
  }
  DropMap(file);
  file.fs = &fs;
  file.fd = fd;
  file.writable = writable;
  DropWindow(file);
  return Status::Ok();
}

Status FileClose(StoreFile& file) {
  if (file.fd < 0) return Fail(store_code::kInvalidHandle);
  const Status flushed = FileFlushPending(file);
  file.pending.clear();
  file.writeBehind = false;
  const int fd = file.fd;
  file.fd = -1;
  DropWindow(file);
  DropMap(file);
  if (file.fs->Close(fd) != 0) return FailErrno(errno, FileOp::Close);
  return flushed;
}

Status FileDelete(FileSystem& fs, const std::string& path) {
  if (fs.Unlink(path.c_str()) != 0) return FailErrno(errno, FileOp::Delete, path);
  return Status::Ok();
}

Status FileRename(FileSystem& fs, const std::string& from, const std::string& to) {
  // link + unlink never replaces an existing target, unlike rename().
  if (fs.Link(from.c_str(), to.c_str()) == 0) {
    if (fs.Unlink(from.c_str()) != 0) {
      const int err = errno;
      fs.Unlink(to.c_str());
      return FailErrno(err, FileOp::Rename, from);
    }
    return Status::Ok();
  }
  const int err = errno;
  struct stat st {};
  if (err == EEXIST) return Fail(store_code::kAccessDenied);
  if (err == ENOENT) return FailErrno(err, FileOp::Rename, fs.Stat(from.c_str(), &st) == 0 ? to : from);
  if (err != EPERM && err != ENOTSUP && err != EXDEV) return FailErrno(err, FileOp::Rename, from);
  // File systems without hard links: check the target, then rename.
  if (fs.Stat(to.c_str(), &st) == 0) return Fail(store_code::kAccessDenied);
  if (fs.Rename(from.c_str(), to.c_str()) != 0) return FailErrno(errno, FileOp::Rename, from);
  return Status::Ok();
}

bool FileExists(FileSystem& fs, const std::string& path) {
  struct stat st {};
  return fs.Stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Reads up to count bytes at offset, retrying interrupted and partial reads; got is what the
// file held. Returns 0, or the errno of a failed read.
int ReadUpTo(FileSystem& fs, int fd, int64_t offset, uint8_t* out, size_t count, size_t& got) {
  got = 0;
  while (got < count) {
    const ssize_t n = fs.PRead(fd, out + got, count - got, offset + static_cast<int64_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

Status FileReadSomeAt(StoreFile& file, int64_t offset, void* buffer, size_t count, size_t& got) {
  got = 0;
  if (file.fd < 0) return Fail(store_code::kInvalidHandle);
  STORE_RETURN_IF_ERROR(FileFlushPending(file));
  if (offset < 0) return Status::Ok();  // nothing lies before the start of a file
  auto* out = static_cast<uint8_t*>(buffer);
  if (file.readAhead && count > 0 && ReadFromMap(file, offset, out, count)) {
    got = count;
    return Status::Ok();
  }
  if (file.readAhead && count <= kReadAheadBytes / 2) {
    const int64_t winEnd = file.windowStart + static_cast<int64_t>(file.window.size());
    if (offset < file.windowStart || offset + static_cast<int64_t>(count) > winEnd) {
      // Refill. Reading on past the end of the window is a scan: the window
      // moves forward. Anything else is the first section of a variable
      // record, whose continuation sections lie just below it.
      const bool onward = offset >= winEnd && offset < winEnd + static_cast<int64_t>(kReadAheadBytes);
      const size_t size = onward ? kReadAheadBytes : std::max(count, kRecordWindowBytes);
      const int64_t start =
          onward ? offset : std::max<int64_t>(0, offset + static_cast<int64_t>(count) - static_cast<int64_t>(size));
      file.window.resize(size);
      size_t have = 0;
      if (const int err = ReadUpTo(*file.fs, file.fd, start, file.window.data(), size, have); err != 0) {
        DropWindow(file);
        return FailErrno(err, FileOp::Access);
      }
      file.window.resize(have);
      file.windowStart = start;
    }
    const int64_t from = offset - file.windowStart;
    if (from < static_cast<int64_t>(file.window.size())) {
      got = std::min(count, file.window.size() - static_cast<size_t>(from));
      if (got > 0) std::memcpy(out, file.window.data() + from, got);
    }
    return Status::Ok();
  }
  if (const int err = ReadUpTo(*file.fs, file.fd, offset, out, count, got); err != 0) {
    return FailErrno(err, FileOp::Access);
  }
  return Status::Ok();
}

Status FileReadAt(StoreFile& file, int64_t offset, void* buffer, size_t count) {
  size_t got = 0;
  STORE_RETURN_IF_ERROR(FileReadSomeAt(file, offset, buffer, count, got));
  if (got != count) return Fail(store_code::kShortRead);
  return Status::Ok();
}

namespace {

Status WriteThrough(StoreFile& file, int64_t offset, const void* buffer, size_t count) {
  const auto* in = static_cast<const uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = file.fs->PWrite(file.fd, in + done, count - done, offset + static_cast<int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      DropWindow(file);
      return FailErrno(err, FileOp::Access);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (!file.window.empty()) {
    // Keep the window true to the file: copy whatever of the write overlaps it.
    const int64_t winEnd = file.windowStart + static_cast<int64_t>(file.window.size());
    const int64_t from = std::max(offset, file.windowStart);
    const int64_t to = std::min(offset + static_cast<int64_t>(done), winEnd);
    if (to > from) {
      std::memcpy(file.window.data() + (from - file.windowStart), in + (from - offset), static_cast<size_t>(to - from));
    }
  }
  if (done != count) return Fail(store_code::kShortWrite);
  return Status::Ok();
}

}  // namespace

Status FileFlushPending(StoreFile& file) {
  if (file.pending.empty()) return Status::Ok();
  std::vector<uint8_t> out;
  out.swap(file.pending);
  return WriteThrough(file, file.pendingStart, out.data(), out.size());
}

Status FileWriteAt(StoreFile& file, int64_t offset, const void* buffer, size_t count) {
  if (file.fd < 0) return Fail(store_code::kInvalidHandle);
  if (offset < 0) return Fail(store_code::kShortWrite);
  if (file.writeBehind && count < kWriteBehindBytes) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    const bool follows =
        !file.pending.empty() && offset == file.pendingStart + static_cast<int64_t>(file.pending.size());
    if (follows && file.pending.size() + count <= kWriteBehindBytes) {
      file.pending.insert(file.pending.end(), in, in + count);
      return Status::Ok();
    }
    STORE_RETURN_IF_ERROR(FileFlushPending(file));
    file.pendingStart = offset;
    file.pending.assign(in, in + count);
    return Status::Ok();
  }
  STORE_RETURN_IF_ERROR(FileFlushPending(file));
  return WriteThrough(file, offset, buffer, count);
}

Status FileWriteZerosAt(StoreFile& file, int64_t offset, size_t count) {
  static const uint8_t zeros[4096] = {};
  while (count > 0) {
    const size_t n = std::min(count, sizeof zeros);
    STORE_RETURN_IF_ERROR(FileWriteAt(file, offset, zeros, n));
    offset += static_cast<int64_t>(n);
    count -= n;
  }
  return Status::Ok();
}

Status FileSize(StoreFile& file, int64_t& size) {
  if (file.fd < 0) return Fail(store_code::kInvalidHandle);
  STORE_RETURN_IF_ERROR(FileFlushPending(file));
  struct stat st {};
  if (file.fs->Fstat(file.fd, &st) != 0) return FailErrno(errno, FileOp::Access);
  size = st.st_size;
  return Status::Ok();
}

Status FileCommit(StoreFile& file) {
  if (file.fd < 0) return Fail(store_code::kInvalidHandle);
  STORE_RETURN_IF_ERROR(FileFlushPending(file));
  if (file.fs->Fsync(file.fd) != 0) return FailErrno(errno, FileOp::Access);
  return Status::Ok();
}

void SyncDirectoryOf(FileSystem& fs, const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = fs.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  (void)fs.Fsync(fd);
  fs.Close(fd);
}

}  // namespace kalvora::store
