#pragma once
// The message file of an index rebuild: reports on records that could not be
// read, created only when the first report is due.

#include <cstdint>
#include <span>
#include <string>

namespace kalvora::store {

class RebuildMessages {
 public:
  explicit RebuildMessages(std::string path) : path_(std::move(path)) {}
  ~RebuildMessages() { Close(); }
  RebuildMessages(const RebuildMessages&) = delete;
  RebuildMessages& operator=(const RebuildMessages&) = delete;

  // "Data not readable", "Dump follows", the raw bytes, a line end (CR LF each).
  // On failure StoreError is 9500 plus the text-file error number.
  bool Report(std::span<const uint8_t> raw);
  void Close();

 private:
  bool WriteAll(const void* data, size_t size);
  std::string path_;
  int fd_ = -1;
};

// The number a run time's text file gives for an operating-system error.
int TextFileErrorNumber(int err, const std::string& path);

}  // namespace kalvora::store
