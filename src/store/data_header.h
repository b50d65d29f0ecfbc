#pragma once
// The header of a data file: the first 21 bytes of record 0.

#include <cstdint>

#include "store/coding.h"

namespace kalvora::store {

struct DataHeader {
  static constexpr int kSize = 21;
  static constexpr int kModifiedMarkOffset = 20;

  int32_t firstFree = -1;  // most recently freed record, -1 when none
  int32_t freeCount = 0;
  int32_t highestRecord = 0;  // highest record number handed out
  int32_t recordLength = 0;   // L
  int32_t indexCount = 0;     // written as a long, read as its low byte
  uint8_t modifiedMark = 0;   // 1 while changes are not flushed

  void EncodeTo(uint8_t* dst) const {
    EncodeLong(dst + 0, firstFree);
    EncodeLong(dst + 4, freeCount);
    EncodeLong(dst + 8, highestRecord);
    EncodeLong(dst + 12, recordLength);
    EncodeLong(dst + 16, indexCount);
    dst[20] = modifiedMark;
  }
  static DataHeader DecodeFrom(const uint8_t* src) {
    DataHeader h;
    h.firstFree = DecodeLong(src + 0);
    h.freeCount = DecodeLong(src + 4);
    h.highestRecord = DecodeLong(src + 8);
    h.recordLength = DecodeLong(src + 12);
    h.indexCount = src[16];
    h.modifiedMark = src[20];
    return h;
  }
};

}  // namespace kalvora::store
