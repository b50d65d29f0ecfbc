#pragma once
// Fixed-length record operations without entry checks, for the store's own use.

#include <cstdint>

#include "store/status.h"

namespace kalvora {
struct FileBlock;
namespace store {

Status AllocateRecord(FileBlock* fb, const uint8_t* data, int32_t& record);  // L bytes
Status FreeRecord(FileBlock* fb, int32_t record);
Status ReadRecord(FileBlock* fb, int32_t record, uint8_t* buffer);  // L bytes
Status WriteRecord(FileBlock* fb, int32_t record, const uint8_t* data);

}  // namespace store
}  // namespace kalvora
