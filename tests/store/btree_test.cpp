// The B-tree index: key order, splits, passing to a sibling, duplicates,
// cursor steps and their resynchronisation, page reuse and damaged pages.

#include <string>

#include "store/btree.h"
#include "store/page_cache.h"
#include "store/store_check.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

using namespace store_code;

// Two-byte keys that sort like the number n.
std::string K2(int n) { return {static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)}; }

// Holds one file block for the test and the helpers that look into its index. Index numbers start
// at 1.
class IndexTest : public StoreTest {
 protected:
  // A descriptor gives the greatest key length in bytes and whether duplicates are allowed: {4,
  // true} takes keys of up to 4 bytes, several entries to a key. The count must match the number
  // of descriptors.
  void Open(KeyDescriptors keys, int count = 1) { fb_ = Make("I", 32, count, keys); }
  // The block is closed before the base class cleans up. A null pointer means that the test has
  // closed it already.
  void TearDown() override {
    if (fb_ != nullptr) CloseFileBlock(fb_);
    StoreTest::TearDown();
  }
  // A failed read marks the test as failed but does not stop it, and the caller then gets a page
  // without useful contents.
  store::IndexPage Page(int32_t number, int index = 1) {
    store::IndexPage p;
    EXPECT_TRUE(store::ReadPage(fb_, index, number, p).ok());
    return p;
  }
  // Also a soundness check: a call fails the test when the inspection of the tree reports a
  // problem. Tests of damaged files therefore call InspectIndex directly.
  store::IndexShape Shape(int index = 1) {
    store::IndexShape s = store::InspectIndex(fb_, index);
    EXPECT_EQ(s.problem, "");
    return s;
  }
  // Collects the references in key order. ClearKey resets the cursor, so the first NextKey gives
  // the first entry. The loop stops at any error, and the check after it makes sure that this was
  // the end and not a failure on the way.
  std::vector<int32_t> WalkRefs(int index = 1) {
    std::vector<int32_t> refs;
    ClearKey(fb_, index);
    int32_t ref = 0;
    std::string key;
    for (NextKey(fb_, index, ref, key); last_.ok(); NextKey(fb_, index, ref, key)) refs.push_back(ref);
    EXPECT_EQ(last_.code(), kEndOfIndex);
    return refs;
  }
  FileBlock* fb_ = nullptr;
};

TEST(KeyOrder, BytesUnsignedPrefixFirstReferencesOnlyWithDuplicates) {
  using store::CompareKeys;
  using store::SearchKey;
  const auto entry = [](std::string_view k, int32_t ref) {
    store::IndexEntry e;
    e.SetKey(k);
    e.reference = ref;
    return e;
  };
  struct Case {
    std::string_view s;
    int32_t sr;
    std::string_view e;
    int32_t er;
    bool dup;
    // Just the sign of the result is compared, since the size of the number is not part of the
    // contract tested here.
    int sign;
  } cases[] = {
      {"AB", 0, "AC", 0, false, -1},  {"\xFF", 0, "\x01", 0, false, 1},  // unsigned bytes
      {"AB", 0, "ABC", 0, false, -1},                                    // a prefix sorts first
      {"ABC", 0, "AB", 0, true, 1},   {"AB", 5, "AB", 9, false, 0},      // without duplicates references do not count
      {"AB", 5, "AB", 9, true, -1},   {"AB", -1, "AB", 5, true, -1},     // signed references
      {"AB", 7, "AB", 7, true, 0},
  };
  for (const auto& c : cases) {
    const int got = CompareKeys(SearchKey{c.s, c.sr}, entry(c.e, c.er), c.dup);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.s << "/" << c.sr << " vs " << c.e << "/" << c.er;
  }
}

TEST_F(IndexTest, EmptyIndexFailsEveryLookUp) {
  Open(Keys({{4, false}}));
  int32_t ref = 0;
  std::string key;
  // Each kind of look-up has its own code for finding nothing, so a caller can tell which end it
  // ran into.
  NextKey(fb_, 1, ref, key);
  EXPECT_STORE_ERROR(kEndOfIndex);
  PrevKey(fb_, 1, ref, key);
  EXPECT_STORE_ERROR(kStartOfIndex);
  SeekKey(fb_, 1, "A", ref, key);
  EXPECT_STORE_ERROR(kSeekNotFound);
  FindKey(fb_, 1, "A");
  EXPECT_STORE_ERROR(kKeyNotFound);
  DeleteKey(fb_, 1, "A", 1);
  EXPECT_STORE_ERROR(kDeleteNotFound);
  // The block has a single index, so 2 lies above the range and 0 below it.
  UsedKeys(fb_, 2);
  EXPECT_STORE_ERROR(kBadIndexNumber);
  UsedKeys(fb_, 0);
  EXPECT_STORE_ERROR(kBadIndexNumber);
}

TEST_F(IndexTest, KeyOfExactlyKBytesFitsOneMoreDoesNot) {
  Open(Keys({{4, false}}));
  AddKey(fb_, 1, "ABCD", 1);
  EXPECT_STORE_OK();
  AddKey(fb_, 1, "ABCDE", 2);
  EXPECT_STORE_ERROR(kKeyTooLong);
  EXPECT_EQ(FindKey(fb_, 1, "ABCD"), 1);
  // Were the key cut to 4 bytes, this call would delete "ABCD". The count of 1 below shows that it
  // did not.
  DeleteKey(fb_, 1, "ABCDE", 1);  // not the entry "ABCD"
  EXPECT_STORE_ERROR(kDeleteNotFound);
  EXPECT_EQ(UsedKeys(fb_, 1), 1);
}

TEST_F(IndexTest, ExistingEntriesAreRefused) {
  Open(Keys({{4, false}, {4, true}}), 2);
  AddKey(fb_, 1, "A", 1);
  AddKey(fb_, 1, "A", 2);  // no duplicates: same key, other reference
  EXPECT_STORE_ERROR(kEntryExists);
  AddKey(fb_, 2, "A", 1);
  AddKey(fb_, 2, "A", 2);
  EXPECT_STORE_OK();
  AddKey(fb_, 2, "A", 1);
  EXPECT_STORE_ERROR(kEntryExists);
  EXPECT_EQ(UsedKeys(fb_, 1), 1);
  EXPECT_EQ(UsedKeys(fb_, 2), 2);
}

TEST_F(IndexTest, DuplicatesKeepReferenceOrder) {
  Open(Keys({{4, true}}));
  for (int32_t ref : {5, 3, 9}) AddKey(fb_, 1, "DAY", ref);
  AddKey(fb_, 1, "DAX", 1);
  AddKey(fb_, 1, "DAZ", 2);
  // With duplicates the lowest reference is found, here 3, although 5 was added first.
  EXPECT_EQ(FindKey(fb_, 1, "DAY"), 3);
  // FindKey returns the reference alone. The walk needs key and reference of the current entry, so
  // both are set by hand.
  int32_t ref = 3;
  std::string key = "DAY";
  NextKey(fb_, 1, ref, key);
  EXPECT_EQ(ref, 5);
  NextKey(fb_, 1, ref, key);
  EXPECT_EQ(ref, 9);
  NextKey(fb_, 1, ref, key);
  EXPECT_EQ(key, "DAZ");
  DeleteKey(fb_, 1, "DAY", 5);
  EXPECT_STORE_OK();
  // Key order comes first, then reference order: DAX 1, DAY 3 and 9, DAZ 2.
  EXPECT_EQ(WalkRefs(), (std::vector<int32_t>{1, 3, 9, 2}));
  FindKey(fb_, 1, "DA");
  EXPECT_STORE_ERROR(kKeyNotFound);
}

TEST_F(IndexTest, TheSixtyThirdKeySplitsTheRootIntoTwoPagesOf31) {
  Open(Keys({{2, false}}));
  for (int n = 1; n <= 62; ++n) AddKey(fb_, 1, K2(n), n);
  EXPECT_EQ(Shape().depth, 1);
  // A page holds 62 entries. The 63rd makes 31 for the left page, number 32 as separator in the
  // new root, and 31 for the right page.
  AddKey(fb_, 1, K2(63), 63);
  const store::IndexShape s = Shape();
  EXPECT_EQ(s.depth, 2);
  EXPECT_EQ(s.treePages, 3);
  const store::IndexPage root = Page(s.header.rootPage);
  ASSERT_EQ(root.count, 1);
  EXPECT_EQ(root.entry[1].reference, 32);
  // Entries count from 1. Smaller keys lie under left, and the keys after entry 1 lie under that
  // entry's child.
  EXPECT_EQ(Page(root.left).count, 31);
  EXPECT_EQ(Page(root.entry[1].child).count, 31);
  EXPECT_EQ(s.header.rootPage, 3);  // the new page 2 first, then the new root
}

TEST_F(IndexTest, AFullPagePassesEntriesToItsSiblingBeforeSplitting) {
  Open(Keys({{2, false}}));
  // The steps of 100 leave room for the keys added next, 50 to 3150, all of which belong in the
  // left page.
  for (int n = 1; n <= 63; ++n) AddKey(fb_, 1, K2(n * 100), n * 100);  // root [3200], 31 + 31
  // Fill the left child to 62 with keys below 3200, then one more.
  for (int n = 1; n <= 32; ++n) AddKey(fb_, 1, K2(n * 100 - 50), n * 100 - 50);
  const store::IndexShape s = Shape();
  EXPECT_EQ(s.treePages, 3);  // no split: entries went to the right sibling
  const store::IndexPage root = Page(s.header.rootPage);
  ASSERT_EQ(root.count, 1);
  // 62 + 1 + 31 + the new entry = 95 pairs: 47 stay left, 47 go right, one separates.
  EXPECT_EQ(Page(root.left).count, 47);
  EXPECT_EQ(Page(root.entry[1].child).count, 47);
  EXPECT_EQ(s.entries, 95);
}

// Building an empty index at once, at the sizes where a level gains a page or
// the tree a level; the result must be an ordinary tree that later additions
// and deletions keep sound.
TEST_F(IndexTest, ALoadedIndexIsASoundTreeOfItsEntries) {
  // The counts sit at the limits of 62 entries a page. Two full leaves and a separator make 62 + 1
  // + 62 = 125. A full tree of two levels has 62 entries in the root and 63 leaves of 62, together
  // 3968, so 3969 needs a third level.
  struct Case {
    int count;
    int depth;
  } cases[] = {{0, 0}, {1, 1}, {62, 1}, {63, 2}, {64, 2}, {125, 2}, {126, 2}, {3968, 2}, {3969, 3}, {5000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Open(Keys({{2, false}}));
    // The callback fills entry i, and the keys must come in ascending order. They are even, 2, 4,
    // 6 and so on, which leaves a gap for an odd key on either side of each.
    ASSERT_OK(store::LoadIndex(fb_, 1, static_cast<size_t>(c.count), [](size_t i, store::IndexEntry& e) {
      e = store::IndexEntry{};
      e.SetKey(K2(2 * static_cast<int>(i) + 2));
      e.reference = 2 * static_cast<int32_t>(i) + 2;
    }));
    const store::IndexShape s = Shape();
    EXPECT_EQ(s.depth, c.depth);
    EXPECT_EQ(s.entries, c.count);
    EXPECT_EQ(UsedKeys(fb_, 1), c.count);
    std::vector<int32_t> want;
    for (int i = 0; i < c.count; ++i) want.push_back(2 * i + 2);
    EXPECT_EQ(WalkRefs(), want);
    // Odd keys between all others, then every fourth key away.
    for (int n = 1; n <= 2 * c.count + 1; n += 2) AddKey(fb_, 1, K2(n), n);
    for (int n = 4; n <= 2 * c.count; n += 4) DeleteKey(fb_, 1, K2(n), n);
    ASSERT_STORE_OK();
    // There are count + 1 odd keys and count / 2 deletions. For 63 that is 63 + 64 - 31 = 96.
    EXPECT_EQ(Shape().entries, c.count + 1 + c.count - c.count / 2);
    CloseFileBlock(fb_);
    // Cleared so that TearDown does not close the block again. The files are removed because the
    // next case creates them under the same names.
    fb_ = nullptr;
    std::remove(Name("I.DAT").c_str());
    std::remove(Name("I.IX").c_str());
  }
}

TEST_F(IndexTest, DeletingEverythingFreesAllPagesAndTheyAreReusedLastFreedFirst) {
  Open(Keys({{2, false}}));
  // 401 is prime, so n * 7 % 401 meets each number from 1 to 400 once, in scattered order. The
  // deletions use the factor 13 and so run in a different order.
  for (int n = 1; n <= 400; ++n) AddKey(fb_, 1, K2(n * 7 % 401), n);
  const int32_t pages = Shape().header.highestPage;
  for (int n = 1; n <= 400; ++n) {
    // The reference 0 matches no entry, but an index without duplicates finds the entry by its key
    // alone.
    DeleteKey(fb_, 1, K2(n * 13 % 401), 0);
    ASSERT_STORE_OK() << n;
  }
  store::IndexShape s = Shape();
  EXPECT_EQ(s.header.rootPage, 0);
  EXPECT_EQ(s.header.keyCount, 0);
  EXPECT_EQ(static_cast<int32_t>(s.freePages.size()), pages);
  const std::vector<int32_t> freed = s.freePages;
  AddKey(fb_, 1, K2(1), 1);
  EXPECT_EQ(Shape().header.rootPage, freed[0]);
  for (int n = 2; n <= 63; ++n) AddKey(fb_, 1, K2(n), n);  // split: two more pages
  s = Shape();
  EXPECT_EQ(s.header.highestPage, pages);
  // The first page and the split took three pages from the front of the free list, so the rest
  // must follow unchanged.
  EXPECT_EQ(s.freePages, std::vector<int32_t>(freed.begin() + 3, freed.end()));
}

TEST_F(IndexTest, SeekBetweenTwoKeysGivesTheGreaterAndPrevTheSmaller) {
  Open(Keys({{2, false}}));
  for (int n = 1; n <= 200; ++n) AddKey(fb_, 1, K2(n * 10), n);
  int32_t ref = 0;
  std::string key;
  // 555 lies between 550 and 560, and a seek stops at the first key that is not smaller.
  SeekKey(fb_, 1, K2(555), ref, key);
  EXPECT_STORE_OK();
  EXPECT_EQ(key, K2(560));
  PrevKey(fb_, 1, ref, key);
  EXPECT_EQ(key, K2(550));
  SeekKey(fb_, 1, K2(2001), ref, key);
  EXPECT_STORE_ERROR(kSeekNotFound);
  SeekKey(fb_, 1, K2(0), ref, key);
  EXPECT_EQ(key, K2(10));
  PrevKey(fb_, 1, ref, key);
  EXPECT_STORE_ERROR(kStartOfIndex);
  PrevKey(fb_, 1, ref, key);  // the cursor was reset: now the last entry
  EXPECT_EQ(key, K2(2000));
}

TEST_F(IndexTest, FindKeyAndRefByDirection) {
  Open(Keys({{2, true}}));
  for (int32_t ref : {10, 20, 30}) AddKey(fb_, 1, "K", ref);
  struct Case {
    int32_t ref;
    int dir;
    uint16_t code;
    // Checked on success only; the 0 in the failing cases has no meaning. The direction counts
    // when the reference is missing: 25 gives 30 with 1, 20 with -1, and an error with 0.
    int32_t expected;
  } cases[] = {
      {20, 0, 0, 20},
      {20, 1, 0, 20},
      {25, 1, 0, 30},
      {25, -1, 0, 20},
      {25, 0, kKeyAndRefNotFound, 0},
      {5, -1, kStartOfIndex, 0},
      {35, 1, kEndOfIndex, 0},
      {35, -1, 0, 30},
  };
  for (const auto& c : cases) {
    int32_t ref = 0;
    std::string key;
    FindKeyAndRef(fb_, 1, "K", c.ref, c.dir, ref, key);
    EXPECT_EQ(last_.code(), c.code) << c.ref << " " << c.dir;
    if (c.code == 0) {
      EXPECT_EQ(ref, c.expected) << c.ref << " " << c.dir;
    }
  }
}

// After a change the cursor finds its place again from the caller's last entry.
TEST_F(IndexTest, CursorResynchronisesAfterChanges) {
  Open(Keys({{2, false}}));
  for (int n = 1; n <= 300; ++n) AddKey(fb_, 1, K2(n * 2), n * 2);
  int32_t ref = 0;
  std::string key;
  SeekKey(fb_, 1, K2(100), ref, key);
  AddKey(fb_, 1, K2(101), 101);  // right after the cursor
  NextKey(fb_, 1, ref, key);
  EXPECT_EQ(ref, 101);
  DeleteKey(fb_, 1, K2(101), 0);  // the entry the cursor stands on
  // The caller's ref and key still name the deleted 101. The search starts from them and gives the
  // next greater entry, 102.
  NextKey(fb_, 1, ref, key);
  EXPECT_EQ(ref, 102);
  DeleteKey(fb_, 1, K2(102), 0);
  PrevKey(fb_, 1, ref, key);  // 102 is gone: the entry before its place
  EXPECT_EQ(ref, 100);
  PrevKey(fb_, 1, ref, key);
  EXPECT_EQ(ref, 98);
  // Deletes 2 to 98, including the entry 98 that the caller stands on, so nothing is left before
  // it.
  for (int n = 1; n <= 49; ++n) DeleteKey(fb_, 1, K2(n * 2), 0);  // everything below
  PrevKey(fb_, 1, ref, key);
  EXPECT_STORE_ERROR(kStartOfIndex);
}

TEST_F(IndexTest, SeveralIndexesKeepTheirOwnCursors) {
  Open(Keys({{2, false}, {30, true}}), 2);
  for (int n = 1; n <= 100; ++n) {
    AddKey(fb_, 1, K2(n), n);
    // All 100 entries share one key of full length, so their order rests on the references alone.
    AddKey(fb_, 2, std::string(30, 'x') + "", n);
  }
  int32_t r1 = 0, r2 = 0;
  std::string k1, k2;
  SeekKey(fb_, 1, K2(50), r1, k1);
  SeekKey(fb_, 2, std::string(30, 'x'), r2, k2);
  EXPECT_EQ(r2, 1);
  // "a" sorts before the other keys and shifts their places. The cursor of index 2 must still go
  // on from reference 1 to 2, and that of index 1 from 50 to 51.
  AddKey(fb_, 2, "a", 7);  // changes index 2 only
  NextKey(fb_, 1, r1, k1);
  EXPECT_EQ(r1, 51);
  NextKey(fb_, 2, r2, k2);
  EXPECT_EQ(r2, 2);
}

class DamagedIndexTest : public IndexTest {
 protected:
  // An index of two levels whose file then gets `patch` at page `page`.
  void Damage(int32_t page, size_t offset, std::vector<uint8_t> patch) {
    Open(Keys({{2, false}}));
    for (int n = 1; n <= 100; ++n) AddKey(fb_, 1, K2(n), n);
    // Closed before the patch and opened again after it, so that the index is read from the
    // changed file and not from pages already in memory.
    CloseFileBlock(fb_);
    // Pages are 688 bytes long, and page n starts at n * 688.
    PatchBytes(Name("I.IX"), static_cast<size_t>(page) * 688 + offset, patch);
    OpenFileBlock(Name("I"), fb_);
    ASSERT_STORE_OK();
  }
};

TEST_F(DamagedIndexTest, DamagedPagesGiveCodesNotCrashes) {
  struct Case {
    const char* what;
    int32_t page;
    size_t offset;
    std::vector<uint8_t> patch;
    // False for the case in which the damaged tree can still be walked from end to end. The
    // inspection must report that one too.
    bool walkFails = true;
  } cases[] = {
      {"63 entries", 1, 0, {63, 0}},
      {"child beyond the index", 3, 2, {0x40, 0, 0, 0}},
      {"child is the root itself", 3, 2, {3, 0, 0, 0}},
      {"key longer than K", 2, 6 + 8, {9}},
      {"both children of the root are one page", 3, 6 + 4, {1, 0, 0, 0}, false},  // walks one page twice
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Damage(c.page, c.offset, c.patch);
    int32_t ref = 0;
    std::string key;
    bool failed = false;
    ClearKey(fb_, 1);
    // The index has 100 entries. The limit of 200 steps ends the walk even if damaged links lead
    // it in a circle.
    for (int i = 0; i < 200 && !failed; ++i) {
      NextKey(fb_, 1, ref, key);
      failed = !last_.ok();
    }
    if (c.walkFails) {
      EXPECT_TRUE(failed);
      // Ending with kEndOfIndex would pass the damage off as a normal end of the index.
      EXPECT_NE(last_.code(), kEndOfIndex);
    }
    for (int n = 1; n <= 100; ++n) AddKey(fb_, 1, K2(n + 1000), n);  // must not crash
    // The codes of these calls are not checked, since what they can still do depends on the
    // damage. Afterwards the inspection must still find a problem, and closing must succeed.
    for (int n = 1; n <= 100; ++n) DeleteKey(fb_, 1, K2(n), 0);
    EXPECT_NE(store::InspectIndex(fb_, 1).problem, "");
    CloseFileBlock(fb_);
    EXPECT_STORE_OK();
  }
}

}  // namespace
}  // namespace kalvora::testing
