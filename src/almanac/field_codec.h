// Little-endian field encoding of the stored almanac and user records. Every read is
// bounds-checked: a reader that runs past its end stays failed and yields zeros, so a damaged
// record can never make a caller read outside its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora {

// The small reads are defined here, so that unpacking a record (a dozen fields, thousands of
// records at a rebuild or a year of day pages) is not a function call per field.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t Byte() {
    if (!Take(1)) return 0;
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  uint16_t Word() {
    if (!Take(2)) return 0;
    const auto v =
        static_cast<uint16_t>(static_cast<uint8_t>(bytes_[pos_]) | (static_cast<uint8_t>(bytes_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
  }
  int32_t Long();
  // A length byte and that many bytes; a length above `capacity` marks the reader failed.
  std::string String(size_t capacity);
  // The same into `out`, without a string of its own on the way; `out` is empty on failure.
  void StringInto(size_t capacity, std::string& out) {
    const size_t length = Byte();
    if (ok_ && length > capacity) ok_ = false;
    if (!ok_ || !Take(length)) {
      out.clear();
      return;
    }
    out.assign(bytes_.data() + pos_, length);
    pos_ += length;
  }
  // The same checks as String, without making a copy of the bytes.
  void SkipString(size_t capacity) {
    const size_t length = Byte();
    if (!ok_) return;
    if (length > capacity) {
      ok_ = false;
      return;
    }
    Skip(length);
  }
  // Exactly `count` raw bytes.
  std::string Raw(size_t count);
  void Skip(size_t count) {
    if (Take(count)) pos_ += count;
  }
  void Fail() { ok_ = false; }

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }

 private:
  bool Take(size_t count) {
    if (!ok_ || count > bytes_.size() - pos_) {
      ok_ = false;
      return false;
    }
    return true;
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

class FieldWriter {
 public:
  void Byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void Word(uint16_t value);
  void Long(int32_t value);
  // A length byte and the text; texts are cut to 255 bytes.
  void String(std::string_view text);
  void Raw(std::string_view bytes) { out_.append(bytes); }
  void Zeros(size_t count) { out_.append(count, '\0'); }

  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

uint16_t WordAt(std::string_view bytes, size_t offset);
int32_t LongAt(std::string_view bytes, size_t offset);
void PutWordAt(std::string& bytes, size_t offset, uint16_t value);
void PutLongAt(std::string& bytes, size_t offset, int32_t value);

}  // namespace kalvora
