#include "almanac/field_codec.h"

namespace kalvora {

int32_t FieldReader::Long() {
  if (!Take(4)) return 0;
  int32_t v = LongAt(bytes_, pos_);
  pos_ += 4;
  return v;
}

std::string FieldReader::String(size_t capacity) {
  size_t length = Byte();
  if (!ok_) return {};
  if (length > capacity) {
    ok_ = false;
    return {};
  }
  return Raw(length);
}

std::string FieldReader::Raw(size_t count) {
  if (!Take(count)) return {};
  std::string out(bytes_.substr(pos_, count));
  pos_ += count;
  return out;
}

void FieldWriter::Word(uint16_t value) {
  Byte(static_cast<uint8_t>(value & 0xFF));
  Byte(static_cast<uint8_t>(value >> 8));
}

void FieldWriter::Long(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
}

void FieldWriter::String(std::string_view text) {
  if (text.size() > 255) text = text.substr(0, 255);
  Byte(static_cast<uint8_t>(text.size()));
  out_.append(text);
}

uint16_t WordAt(std::string_view b, size_t o) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[o]) | (static_cast<uint8_t>(b[o + 1]) << 8));
}

int32_t LongAt(std::string_view b, size_t o) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[o + i]);
  return static_cast<int32_t>(v);
}

void PutWordAt(std::string& b, size_t o, uint16_t value) {
  b[o] = static_cast<char>(value & 0xFF);
  b[o + 1] = static_cast<char>(value >> 8);
}

void PutLongAt(std::string& b, size_t o, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) b[o + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace kalvora
