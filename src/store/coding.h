#pragma once
// Little-endian fixed-width encoding of the store's files: words are unsigned
// 16-bit, longs signed 32-bit, whatever the byte order of the machine.

#include <cstdint>

namespace kalvora::store {

inline void EncodeWord(uint8_t* dst, uint16_t value) {
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
}

inline void EncodeLong(uint8_t* dst, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  dst[0] = static_cast<uint8_t>(u);
  dst[1] = static_cast<uint8_t>(u >> 8);
  dst[2] = static_cast<uint8_t>(u >> 16);
  dst[3] = static_cast<uint8_t>(u >> 24);
}

inline uint16_t DecodeWord(const uint8_t* src) { return static_cast<uint16_t>(src[0] | (src[1] << 8)); }

inline int32_t DecodeLong(const uint8_t* src) {
  const uint32_t u = static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
                     (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
  return static_cast<int32_t>(u);
}

}  // namespace kalvora::store
