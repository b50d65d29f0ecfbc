/*
 * Walks the index trees and free chains of an open file block and compares what it meets with the
 * counts in the headers. InspectIndex sends a Walk down from the root, then follows the free chain
 * and accounts for the pages by number; InspectDataFile follows the free chain of the data file.
 * Both return a shape whose problem text stays empty while nothing is found. CheckFileBlock turns
 * such a text into kMustRebuild and holds the key counts against the live records, so
 * CountLiveRecords has to run first.
 */
#include "store/store_check.h"

#include <algorithm>
#include <optional>

#include "store/btree.h"
#include "store/coding.h"
#include "store/file_block.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora::store {
namespace {

// State of one walk through one index, shared by the recursive calls of Visit. shape belongs to
// the caller, so counts made before a failure stay in it.
struct Walk {
  FileBlock* fb;
  int index;
  bool duplicates;
  IndexShape& shape;
  std::vector<int32_t> pages;
  std::vector<bool> seen;
  // The entry met last in the whole walk, not in one page, so order is checked across page
  // boundaries too.
  std::optional<IndexEntry> last;
  int leafDepth = -1;

  bool Problem(const std::string& what) {
    // The first problem is kept; the false result lets Visit report and stop in one statement.
    if (shape.problem.empty()) shape.problem = what;
    return false;
  }

  bool Visit(int32_t number, int depth, bool root) {
    if (depth >= kMaxDepth) return Problem("deeper than 8 levels");
    // A page reached twice would be walked again and again: stop at once.
    if (number >= 1 && static_cast<size_t>(number) < seen.size()) {
      if (seen[static_cast<size_t>(number)]) return Problem("page " + std::to_string(number) + " reached twice");
      seen[static_cast<size_t>(number)] = true;
    }
    Status status;
    const IndexPage* cached = PeekPage(fb, index, number, status);
    if (cached == nullptr) return Problem("page " + std::to_string(number) + " unreadable");
    // A leaf, most of the pages, is checked where it lies in the page buffers; an inner page is
    // copied first, since walking its children brings other pages into the buffers.
    std::optional<IndexPage> copy;
    if (cached->left != 0) {
      copy.emplace();
      CopyPage(*copy, *cached);
      cached = &*copy;
    }
    const IndexPage& page = *cached;
    pages.push_back(number);
    shape.treePages += 1;
    const int min = root ? 1 : kOrder;
    if (page.count < min || page.count > kMaxEntries) {
      return Problem("page " + std::to_string(number) + " holds " + std::to_string(page.count) + " entries");
    }
    const bool leaf = page.left == 0;
    // A page has one child more than entries, so the loop runs one step further: with 2 entries it
    // takes child 0, entry 1, child 1, entry 2, child 2 and leaves before entry 3. That is key
    // order for the whole tree.
    for (int j = 0; j <= page.count; ++j) {
      const int32_t child = page.ChildAt(j);
      if ((child == 0) != leaf) return Problem("page " + std::to_string(number) + " mixes leaf and inner");
      if (child != 0 && !Visit(child, depth + 1, false)) return false;
      if (j == page.count) break;
      const IndexEntry& e = page.entry[j + 1];
      if (last && CompareKeys(SearchKey{e.Key(), e.reference}, *last, duplicates) <= 0) {
        return Problem("keys out of order in page " + std::to_string(number));
      }
      last = e;
      shape.entries += 1;
    }
    if (leaf) {
      if (leafDepth >= 0 && leafDepth != depth) return Problem("leaves at different depths");
      leafDepth = depth;
    }
    return true;
  }
};

}  // namespace

IndexShape InspectIndex(FileBlock* fb, int index) {
  IndexShape shape;
  const IndexDescriptor& d = fb->index[index - 1];
  shape.header = d.header;
  Walk walk{fb, index, d.header.duplicates != 0, shape, {}, {}, {}, -1};
  walk.seen.assign(static_cast<size_t>(std::max(0, d.header.highestPage)) + 1, false);
  // Root page 0 is an empty tree: nothing is walked and depth stays 0. Visit counts from 0, so a
  // root that is itself a leaf gives depth 1.
  if (d.header.rootPage != 0 && walk.Visit(d.header.rootPage, 0, true)) shape.depth = walk.leafDepth + 1;
  if (shape.problem.empty() && shape.entries != d.header.keyCount) walk.Problem("KeyCount differs from the entries");
  // The free chain, read from the file as allocation reads it.
  int32_t link = d.header.firstFree;
  while (link != -1 && shape.problem.empty()) {
    // The length test ends a looping chain: with highestPage 3, a page linking to itself is taken
    // 4 times and then refused.
    if (link < 1 || link > d.header.highestPage ||
        static_cast<int32_t>(shape.freePages.size()) > d.header.highestPage) {
      walk.Problem("free chain leaves the index");
      break;
    }
    shape.freePages.push_back(link);
    uint8_t raw[4];
    if (!FileReadAt(fb->indexFile, static_cast<int64_t>(link) * fb->indexRecordSize + d.base, raw, 4).ok()) {
      walk.Problem("free page unreadable");
      break;
    }
    link = DecodeLong(raw);
  }
  if (shape.problem.empty()) {
    if (static_cast<int32_t>(shape.freePages.size()) != d.header.freeCount)
      walk.Problem("FreeCount differs from the chain");
    // Once no number occurs twice, the total shows whether a page is missing: for highestPage 5,
    // tree pages 1, 3, 4 and free pages 5, 2 make five; without page 2 there are four.
    std::vector<int32_t> all = walk.pages;
    all.insert(all.end(), shape.freePages.begin(), shape.freePages.end());
    std::sort(all.begin(), all.end());
    if (std::adjacent_find(all.begin(), all.end()) != all.end())
      walk.Problem("a page is used twice");
    else if (static_cast<int32_t>(all.size()) != d.header.highestPage)
      walk.Problem("pages lost");
  }
  return shape;
}

DataShape InspectDataFile(FileBlock* fb) {
  DataShape shape;
  const DataHeader& h = fb->data;
  shape.highestRecord = h.highestRecord;
  int32_t link = h.firstFree;
  while (link != -1) {
    if (link < 1 || link > h.highestRecord || static_cast<int32_t>(shape.freeRecords.size()) > h.highestRecord) {
      shape.problem = "free chain leaves the file";
      break;
    }
    shape.freeRecords.push_back(link);
    // A free record keeps the link to the next one in its first 4 bytes; -1 ends the chain.
    uint8_t raw[4];
    if (!FileReadAt(fb->dataFile, static_cast<int64_t>(link) * h.recordLength, raw, 4).ok()) {
      shape.problem = "free record unreadable";
      break;
    }
    link = DecodeLong(raw);
  }
  if (shape.problem.empty() && static_cast<int32_t>(shape.freeRecords.size()) != h.freeCount) {
    shape.problem = "FreeCount differs from the chain";
  }
  return shape;
}

Status CountLiveRecords(FileBlock* fb, int32_t& count) {
  count = 0;
  const auto length = static_cast<size_t>(fb->data.recordLength);
  constexpr size_t kHead = 4;
  // The records are read 8 KB at a time, as every start looks at each of them: one
  // read per record was a good part of opening the almanac. A run reads up to the head of
  // its last record, no further, so a file cut short fails where the reads one by one did.
  const auto kRun = static_cast<int32_t>(std::max<size_t>(1, 8192 / length));
  std::vector<uint8_t> run(static_cast<size_t>(kRun) * length);
  for (int32_t r = 1; r <= fb->data.highestRecord; r += kRun) {
    // Records of 100 bytes give runs of 81. For 100 records the second run starts at 82, holds 19
    // and reads 18 * 100 + 4 = 1804 bytes.
    const auto n = static_cast<size_t>(std::min(kRun, fb->data.highestRecord - r + 1));
    STORE_RETURN_IF_ERROR(
        FileReadAt(fb->dataFile, r * static_cast<int64_t>(length), run.data(), (n - 1) * length + kHead));
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* head = run.data() + i * length;
      // A continuation section begins with 1 and a free record with its link, -1 or at least 1, so
      // neither is counted.
      if (head[0] == 0 && head[1] == 0 && head[2] == 0 && head[3] == 0) ++count;
    }
  }
  return Status::Ok();
}

Status CheckFileBlock(FileBlock* fb) {
  int32_t live = 0;
  STORE_RETURN_IF_ERROR(CountLiveRecords(fb, live));
  if (!InspectDataFile(fb).problem.empty()) return Fail(store_code::kMustRebuild);
  int64_t keys = 0;
  for (int i = 1; i <= fb->indexCount; ++i) {
    const IndexShape shape = InspectIndex(fb, i);
    if (!shape.problem.empty() || shape.header.keyCount > live) return Fail(store_code::kMustRebuild);
    keys += shape.header.keyCount;
  }
  if (fb->indexCount > 0 && live > 0 && keys == 0) return Fail(store_code::kMustRebuild);
  return Status::Ok();
}

}  // namespace kalvora::store
