// One cursor on one index of a record-store file, with the record under it. The searches walk
// their indexes only through this, so the store's calling convention stays in one place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

struct FileBlock;
class StoreSession;

class IndexCursor {
 public:
  // A null session or file is a file that is not open: every step fails.
  IndexCursor(StoreSession* store, FileBlock* file, int index) : store_(store), file_(file), index_(index) {}

  // Number of entries in the index; 0 for a file that is not open.
  int32_t Count() const;
  // Positions on the first entry whose key is >= `key`; false when there is none (or the
  // file is not open). An empty key gives the first entry.
  bool Seek(std::string_view key);
  // The next entry; false at the end of the index or when the index cannot be read.
  bool Next();
  // Puts the cursor back on the current entry after someone else has used the file.
  bool Reposition();
  // The stored bytes of the record of the current entry; false when it cannot be read.
  bool Read(std::string& bytes);

  const std::string& key() const { return key_; }
  int32_t reference() const { return reference_; }

 private:
  StoreSession* store_;
  FileBlock* file_;
  int index_;
  std::string key_;
  int32_t reference_ = 0;
  std::vector<uint8_t> buffer_;
};

}  // namespace kalvora
