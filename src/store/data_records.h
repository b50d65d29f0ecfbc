#pragma once
// Fixed-length record operations without entry checks, for the store's own use.

#include <cstdint>

namespace kalvora {
struct FileBlock;
namespace store {

bool AllocateRecord(FileBlock* fb, const uint8_t* data, int32_t& record);  // L bytes
bool FreeRecord(FileBlock* fb, int32_t record);
bool ReadRecord(FileBlock* fb, int32_t record, uint8_t* buffer);  // L bytes
bool WriteRecord(FileBlock* fb, int32_t record, const uint8_t* data);

}  // namespace store
}  // namespace kalvora
