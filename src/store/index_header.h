#pragma once
// The header of one index: 26 bytes at Base(i) of index record 0.

#include <cstdint>

#include "store/coding.h"

namespace kalvora::store {

struct IndexHeader {
  static constexpr int kSize = 26;

  int32_t firstFree = -1;  // most recently freed page, -1 when none
  int32_t freeCount = 0;
  int32_t highestPage = 0;  // highest page number handed out
  int32_t pageSize = 0;     // P = 62 * K + 564
  int32_t rootPage = 0;     // 0 for an empty index
  uint8_t duplicates = 0;   // 1 if duplicate keys are allowed
  uint8_t reserved = 0;     // kept as read
  int32_t keyCount = 0;

  void EncodeTo(uint8_t* dst) const {
    EncodeLong(dst + 0, firstFree);
    EncodeLong(dst + 4, freeCount);
    EncodeLong(dst + 8, highestPage);
    EncodeLong(dst + 12, pageSize);
    EncodeLong(dst + 16, rootPage);
    dst[20] = duplicates;
    dst[21] = reserved;
    EncodeLong(dst + 22, keyCount);
  }
  static IndexHeader DecodeFrom(const uint8_t* src) {
    IndexHeader h;
    h.firstFree = DecodeLong(src + 0);
    h.freeCount = DecodeLong(src + 4);
    h.highestPage = DecodeLong(src + 8);
    h.pageSize = DecodeLong(src + 12);
    h.rootPage = DecodeLong(src + 16);
    h.duplicates = src[20];
    h.reserved = src[21];
    h.keyCount = DecodeLong(src + 22);
    return h;
  }
};

}  // namespace kalvora::store
