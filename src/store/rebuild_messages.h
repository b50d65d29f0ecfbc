#pragma once
// The message file of an index rebuild: reports on records that could not be
// read, created only when the first report is due.

#include <cstdint>
#include <span>
#include <string>

#include "store/file_system.h"
#include "store/status.h"

namespace kalvora::store {

class RebuildMessages {
 public:
  RebuildMessages(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  ~RebuildMessages() { Close(); }
  RebuildMessages(const RebuildMessages&) = delete;
  RebuildMessages& operator=(const RebuildMessages&) = delete;

  // "Data not readable", "Dump follows", the raw bytes, a line end (CR LF each).
  // A failure's code is 9500 plus the text-file error number.
  Status Report(std::span<const uint8_t> raw);
  void Close();

 private:
  Status WriteAll(const void* data, size_t size);
  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
  off_t at_ = 0;
};

// The number a run time's text file gives for an operating-system error.
int TextFileErrorNumber(int err, const std::string& path);

}  // namespace kalvora::store
