#pragma once
// An index page in its expanded in-memory form, with room for 62 entries of the
// longest key so that entries are addressed by position, and its compact disk form:
//   word   entry count m (0 to 62)
//   long   leftmost child page (0 in a leaf)
//   m x (K + 9) entries: long reference, long child page, length byte, K key bytes
// Positions are 1-based as in the page algorithms; entry[0] is unused.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kalvora::store {

inline constexpr int kOrder = 31;         // N: every page but the root holds N to 2N entries
inline constexpr int kMaxEntries = 62;    // 2N
inline constexpr int kMaxKeyLength = 30;  // K at most
inline constexpr int kPageHeadSize = 6;
inline constexpr int kMaxDepth = 8;  // levels of a cursor path

constexpr int EntrySize(int keyLength) { return keyLength + 9; }
constexpr int PageSizeFor(int keyLength) { return kPageHeadSize + kMaxEntries * EntrySize(keyLength); }
static_assert(PageSizeFor(4) == 812 && PageSizeFor(30) == 2424);

struct IndexEntry {
  int32_t reference = 0;  // record number in the data file
  int32_t child = 0;      // subtree of keys after this entry and before the next
  uint8_t length = 0;
  uint8_t key[kMaxKeyLength] = {};

  std::string_view Key() const { return {reinterpret_cast<const char*>(key), length}; }
  void SetKey(std::string_view k) {
    // Bytes beyond the length are not significant; zeros keep the files reproducible.
    length = static_cast<uint8_t>(k.size());
    std::memset(key, 0, sizeof key);
    if (!k.empty()) std::memcpy(key, k.data(), k.size());
  }
};

struct IndexPage {
  uint16_t count = 0;
  int32_t left = 0;  // leftmost child
  IndexEntry entry[kMaxEntries + 2];

  int32_t ChildAt(int position) const { return position == 0 ? left : entry[position].child; }
  void SetChildAt(int position, int32_t page) {
    if (position == 0)
      left = page;
    else
      entry[position].child = page;
  }
};

// Copies what is significant of a page: its head and entries 1..count.
inline void CopyPage(IndexPage& dst, const IndexPage& src) {
  dst.count = src.count;
  dst.left = src.left;
  std::memcpy(&dst.entry[1], &src.entry[1], sizeof(IndexEntry) * src.count);
}

// Writes the used part of a page; returns its size 6 + m * (K + 9).
size_t EncodePage(const IndexPage& page, int keyLength, uint8_t* dst);
// Reads a whole page and checks it: more than 62 entries, a key longer than K or
// a child page outside 0..highestPage is damage (false).
bool DecodePage(const uint8_t* src, int keyLength, int32_t highestPage, IndexPage& page);

}  // namespace kalvora::store
