#include "store/btree_page.h"

#include "store/coding.h"

namespace kalvora::store {

size_t EncodePage(const IndexPage& page, int keyLength, uint8_t* dst) {
  EncodeWord(dst, page.count);
  EncodeLong(dst + 2, page.left);
  uint8_t* p = dst + kPageHeadSize;
  for (int i = 1; i <= page.count; ++i) {
    const IndexEntry& e = page.entry[i];
    EncodeLong(p, e.reference);
    EncodeLong(p + 4, e.child);
    p[8] = e.length;
    std::memcpy(p + 9, e.key, static_cast<size_t>(keyLength));
    p += EntrySize(keyLength);
  }
  return static_cast<size_t>(p - dst);
}

bool DecodePage(const uint8_t* src, int keyLength, int32_t highestPage, IndexPage& page) {
  const uint16_t count = DecodeWord(src);
  if (count > kMaxEntries) return false;
  const auto childOk = [highestPage](int32_t c) { return c >= 0 && c <= highestPage; };
  page.count = count;
  page.left = DecodeLong(src + 2);
  if (!childOk(page.left)) return false;
  const uint8_t* p = src + kPageHeadSize;
  for (int i = 1; i <= count; ++i) {
    IndexEntry& e = page.entry[i];
    e.reference = DecodeLong(p);
    e.child = DecodeLong(p + 4);
    e.length = p[8];
    if (e.length > keyLength || !childOk(e.child)) return false;
    std::memcpy(e.key, p + 9, static_cast<size_t>(keyLength));
    p += EntrySize(keyLength);
  }
  return true;
}

}  // namespace kalvora::store
