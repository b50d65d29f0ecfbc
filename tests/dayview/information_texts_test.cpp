#include <gtest/gtest.h>

#include "dayview/information_texts.h"

namespace kalvora {
namespace {

TEST(InformationTexts, AboutLinesAreCutAtTheirOffsets) {
  const char* expected[] = {"Almanach", "f\xFCr Linux", "mit Qt 6 und C++20", "Taste F1",
                            "KALVORA_DIR oder ~/.local/share/kalvora"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(AboutContactLine(i), expected[i]) << i;
  EXPECT_EQ(AboutContactLine(5), "");
  EXPECT_EQ(AboutContactLine(-1), "");
}

TEST(InformationTexts, FourPagesOfClosingRemarks) {
  for (int page = 1; page <= 4; ++page) {
    const std::string text = ClosingRemarksPage(page);
    EXPECT_GT(text.size(), 40u) << page;
    EXPECT_LE(text.size(), 255u) << page;
  }
  EXPECT_EQ(ClosingRemarksPage(0), "");
  EXPECT_EQ(ClosingRemarksPage(5), "");
  EXPECT_NE(ClosingRemarksPage(1), ClosingRemarksPage(2));
}

TEST(InformationTexts, OkPressesTurnPagesHoldTheLaterOnesAndEndAfterFour) {
  int counter = 1;
  const ClosingRemarksStep steps[] = {{false, 2, true}, {false, 3, true}, {false, 4, true}, {true, 0, false}};
  for (const ClosingRemarksStep& want : steps) {
    const ClosingRemarksStep got = NextClosingRemarksStep(counter);
    EXPECT_EQ(got.end, want.end);
    EXPECT_EQ(got.page, want.page);
    EXPECT_EQ(got.hold, want.hold);
  }
}

}  // namespace
}  // namespace kalvora
