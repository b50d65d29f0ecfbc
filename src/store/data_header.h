#pragma once
// The header of a data file: the first 21 bytes of record 0.

#include <cstdint>

#include "store/coding.h"

namespace kalvora::store {

struct DataHeader {
  static constexpr int kSize = 21;
  static constexpr int kModifiedMarkOffset = 20;
  static constexpr int kRebuildStateOffset = 17;
  // What a rebuild has done to the data file, in byte 17: the second byte of the index
  // count, which is written as a long and read as its low byte only, so that nothing else
  // ever looks at it. 0 for every file that no rebuild is working on.
  static constexpr uint8_t kRebuildStarted = 1;   // the records are still being copied
  static constexpr uint8_t kRecordsComplete = 2;  // every record is in; the save file may go

  int32_t firstFree = -1;  // most recently freed record, -1 when none
  int32_t freeCount = 0;
  int32_t highestRecord = 0;  // highest record number handed out
  int32_t recordLength = 0;   // L
  int32_t indexCount = 0;     // written as a long, read as its low byte
  uint8_t modifiedMark = 0;   // 1 while changes are not flushed
  uint8_t rebuildState = 0;

  void EncodeTo(uint8_t* dst) const {
    EncodeLong(dst + 0, firstFree);
    EncodeLong(dst + 4, freeCount);
    EncodeLong(dst + 8, highestRecord);
    EncodeLong(dst + 12, recordLength);
    EncodeLong(dst + 16, indexCount);
    dst[kRebuildStateOffset] = rebuildState;
    dst[20] = modifiedMark;
  }
  static DataHeader DecodeFrom(const uint8_t* src) {
    DataHeader h;
    h.firstFree = DecodeLong(src + 0);
    h.freeCount = DecodeLong(src + 4);
    h.highestRecord = DecodeLong(src + 8);
    h.recordLength = DecodeLong(src + 12);
    h.indexCount = src[16];
    h.rebuildState = src[kRebuildStateOffset];
    h.modifiedMark = src[20];
    return h;
  }
};

}  // namespace kalvora::store
