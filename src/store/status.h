#pragma once
// Every operation of the record store returns a Status: ok, or one of the codes
// below. The caller reads it; nothing of an operation's outcome is kept anywhere else.

#include <cstdint>

namespace kalvora {

namespace store_code {
inline constexpr uint16_t kPathNotFound = 9900;
inline constexpr uint16_t kTooManyOpenFiles = 9901;
inline constexpr uint16_t kFileNotFound = 9903;
inline constexpr uint16_t kInvalidHandle = 9904;
inline constexpr uint16_t kAccessDenied = 9908;
inline constexpr uint16_t kTooFewBuffers = 10000;
inline constexpr uint16_t kMustRebuild = 10010;  // index file unusable or data file not closed properly
inline constexpr uint16_t kRecordLengthTooSmall = 10020;
inline constexpr uint16_t kNoMemoryDescriptors = 10030;
inline constexpr uint16_t kNoMemorySectionBuffer = 10040;
inline constexpr uint16_t kTooManyIndexes = 10050;
inline constexpr uint16_t kBadKeyLength = 10055;
inline constexpr uint16_t kHeaderTooManyIndexes = 10060;
inline constexpr uint16_t kShortRead = 10070;
inline constexpr uint16_t kShortWrite = 10075;  // also: no space left
inline constexpr uint16_t kNotOpen = 10080;
inline constexpr uint16_t kNoMemoryFileBlock = 10090;
inline constexpr uint16_t kNoMemoryOpening = 10100;
inline constexpr uint16_t kDeviceNotReady = 10110;  // I/O error of the device
inline constexpr uint16_t kBadPageSize = 10120;
inline constexpr uint16_t kBadHeaderKeyLength = 10121;
inline constexpr uint16_t kKeyTooLong = 10125;
inline constexpr uint16_t kPutRecordZero = 10130;
inline constexpr uint16_t kRecordOutOfRange = 10135;
inline constexpr uint16_t kOtherOsError = 10140;
inline constexpr uint16_t kCloseFailed = 10160;
inline constexpr uint16_t kBadIndexNumber = 10164;
inline constexpr uint16_t kDamagedChain = 10170;  // free chain, or a damaged index page
inline constexpr uint16_t kJournalFailed = 10180;
inline constexpr uint16_t kKeyNotFound = 10200;
inline constexpr uint16_t kSeekNotFound = 10210;
inline constexpr uint16_t kDeleteNotFound = 10220;
inline constexpr uint16_t kEntryExists = 10230;
inline constexpr uint16_t kEndOfIndex = 10250;
inline constexpr uint16_t kStartOfIndex = 10260;
inline constexpr uint16_t kKeyAndRefNotFound = 10270;
inline constexpr uint16_t kRebuildNoSaveFile = 10410;
inline constexpr uint16_t kRebuildNoMemory = 10411;
inline constexpr uint16_t kRebuildRecordLength = 10412;
inline constexpr uint16_t kDamagedVarRecord = 10415;
inline constexpr uint16_t kRebuildNoCopyMemory = 10420;
inline constexpr uint16_t kInvalidFileBlock = 10445;
inline constexpr uint16_t kAlreadyInitialised = 10450;
inline constexpr uint16_t kNotInitialised = 10455;
// 9500 + n: writing the rebuild's message file failed with text-file error n.
inline constexpr uint16_t kMessageFileBase = 9500;
}  // namespace store_code

// The outcome of a store operation (code 0 is ok).
class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  static constexpr Status Ok() { return Status(); }
  // A code of 0 is no failure; it becomes the code of an unexpected system error.
  static constexpr Status Error(uint16_t code) { return Status(code == 0 ? store_code::kOtherOsError : code); }

  constexpr bool ok() const { return code_ == 0; }
  constexpr uint16_t code() const { return code_; }
  constexpr bool Is(uint16_t code) const { return code_ == code; }
  friend constexpr bool operator==(Status a, Status b) = default;

 private:
  explicit constexpr Status(uint16_t code) : code_(code) {}
  uint16_t code_ = 0;
};

namespace store {
// `return Fail(code);` reads as what it does.
constexpr Status Fail(uint16_t code) { return Status::Error(code); }
}  // namespace store

}  // namespace kalvora

// Hands a failed status on to the caller.
#define STORE_RETURN_IF_ERROR(expr)                                                          \
  do {                                                                                       \
    if (::kalvora::Status store_status_ = (expr); !store_status_.ok()) return store_status_; \
  } while (0)
