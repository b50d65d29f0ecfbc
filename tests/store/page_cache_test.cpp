// The 8 page buffers: least recently used goes first, empty buffers before
// any that hold a page, dirty pages written when their buffer is taken.

#include "store/page_cache.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

class PageCacheTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    FileBlock* fb = Make("C", 32, 1, Keys({{2, false}}));
    for (int n = 1; n <= 700; ++n) AddKey(fb, 1, std::string{static_cast<char>(n >> 8), static_cast<char>(n)}, n);
    CloseFileBlock(fb);  // closing empties the buffers
    OpenFileBlock(Name("C"), fb_);
    ASSERT_STORE_OK();
  }
  void TearDown() override {
    if (fb_ != nullptr) CloseFileBlock(fb_);
    StoreTest::TearDown();
  }
  void Touch(std::initializer_list<int32_t> pages) {
    for (int32_t p : pages) ASSERT_NE(store::PeekPage(fb_, 1, p, last_), nullptr) << p;
  }
  std::vector<int32_t> Cached(int32_t upTo) {
    std::vector<int32_t> out;
    for (int32_t p = 1; p <= upTo; ++p) {
      if (store::PageCached(fb_, 1, p)) out.push_back(p);
    }
    return out;
  }
  FileBlock* fb_ = nullptr;
};

TEST_F(PageCacheTest, TheLeastRecentlyUsedPageMakesRoom) {
  EXPECT_EQ(Cached(12), std::vector<int32_t>{});
  Touch({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(Cached(12), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  Touch({1, 9});  // 1 is used again: 2 is now the oldest
  EXPECT_EQ(Cached(12), (std::vector<int32_t>{1, 3, 4, 5, 6, 7, 8, 9}));
  Touch({10, 11});
  EXPECT_EQ(Cached(12), (std::vector<int32_t>{1, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(PageCacheTest, AFreedPagesBufferIsTakenFirst) {
  Touch({1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(store::FreePage(fb_, 1, 8).ok());  // the most recently used
  EXPECT_EQ(Cached(12), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  Touch({9});  // takes the empty buffer, not the one of page 1
  EXPECT_EQ(Cached(12), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 9}));
  store::DropPages(fb_);  // keep the damaged tree from being written back
}

TEST_F(PageCacheTest, ADirtyPageIsWrittenWhenItsBufferIsTaken) {
  store::IndexPage p;
  ASSERT_TRUE(store::ReadPage(fb_, 1, 5, p).ok());
  p.entry[1].reference = 4242;
  ASSERT_TRUE(store::WritePage(fb_, 1, 5, p).ok());
  const size_t at = 5 * 688 + 6;  // first entry of page 5
  EXPECT_NE(Long(ReadBytes(Name("C.IX")), at), 4242);
  Touch({1, 2, 3, 4, 6, 7, 8});
  EXPECT_NE(Long(ReadBytes(Name("C.IX")), at), 4242);  // still held
  Touch({9});
  EXPECT_EQ(Long(ReadBytes(Name("C.IX")), at), 4242);
  store::DropPages(fb_);
}

}  // namespace
}  // namespace kalvora::testing
