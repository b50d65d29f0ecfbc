#include "store/rebuild_messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "store/status.h"

namespace kalvora::store {

int TextFileErrorNumber(int err, const std::string& path) {
  switch (err) {
    case ENOENT: {
      const auto slash = path.find_last_of('/');
      struct stat st {};
      if (slash != std::string::npos && slash > 0 && ::stat(path.substr(0, slash).c_str(), &st) != 0) return 3;
      return 2;  // file not found
    }
    case ENOTDIR:
      return 3;  // path not found
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case EACCES:
    case EPERM:
      return 5;  // access denied
    case EBADF:
      return 6;  // invalid handle
    case EROFS:
      return 150;  // disk is write-protected
    case EIO:
      return 162;  // hardware failure
    default:
      return 101;  // disk write error (also: disk full)
  }
}

Status RebuildMessages::WriteAll(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = fs_.PWrite(fd_, p, size, at_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      return Fail(
          static_cast<uint16_t>(store_code::kMessageFileBase + TextFileErrorNumber(n < 0 ? errno : ENOSPC, path_)));
    }
    p += n;
    at_ += n;
    size -= static_cast<size_t>(n);
  }
  return Status::Ok();
}

Status RebuildMessages::Report(std::span<const uint8_t> raw) {
  if (fd_ < 0) {
    fd_ = fs_.Open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return Fail(static_cast<uint16_t>(store_code::kMessageFileBase + TextFileErrorNumber(errno, path_)));
    at_ = 0;
  }
  constexpr std::string_view head = "Data not readable\r\nDump follows\r\n";
  STORE_RETURN_IF_ERROR(WriteAll(head.data(), head.size()));
  STORE_RETURN_IF_ERROR(WriteAll(raw.data(), raw.size()));
  return WriteAll("\r\n", 2);
}

void RebuildMessages::Close() {
  if (fd_ >= 0) fs_.Close(fd_);
  fd_ = -1;
}

}  // namespace kalvora::store
