#pragma once
// Consistency checks of an open file block, walking its trees and free chains.
// For tests and fuzzing, and for anyone who wants to know whether a file block
// is sound before trusting it.

#include <cstdint>
#include <string>
#include <vector>

#include "store/index_header.h"
#include "store/status.h"

namespace kalvora {
struct FileBlock;
namespace store {

struct IndexShape {
  std::string problem;  // empty when the index is sound
  IndexHeader header;
  int depth = 0;  // levels from the root to the leaves
  int32_t treePages = 0;
  int32_t entries = 0;
  std::vector<int32_t> freePages;  // the free chain, most recently freed first
};

// Every page but the root holds 31 to 62 entries, the root 1 to 62; all leaves
// at one depth; keys strictly in order; KeyCount = entries; the free chain as
// long as FreeCount and every page either in the tree or on the chain.
IndexShape InspectIndex(FileBlock* fb, int index);

struct DataShape {
  std::string problem;
  int32_t highestRecord = 0;
  std::vector<int32_t> freeRecords;  // most recently freed first
};
DataShape InspectDataFile(FileBlock* fb);

// The variable records in use: first sections, whose first 4 bytes are zero.
Status CountLiveRecords(FileBlock* fb, int32_t& count);

// What opening a block whose records each give at most one key per index can check
// cheaply: every index a sound tree (every page on the walk, KeyCount equal to its
// entries, the free chain), no index with more keys than live records, and a block
// with records not without every key. 10010 when any fails: the block must be rebuilt.
Status CheckFileBlock(FileBlock* fb);

}  // namespace store
}  // namespace kalvora
