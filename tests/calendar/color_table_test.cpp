#include "calendar/color_table.h"

#include <gtest/gtest.h>

namespace kalvora {

TEST(ColorTable, KnownEntriesAndOutOfRangeIsBlack) {
  EXPECT_EQ(ColorOf(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(ColorOf(8), (Rgb{192, 192, 192}));
  EXPECT_EQ(ColorOf(9), (Rgb{255, 0, 0}));
  EXPECT_EQ(ColorOf(15), (Rgb{255, 255, 255}));
  EXPECT_EQ(ColorOf(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(ColorOf(-1), (Rgb{0, 0, 0}));
}

}  // namespace kalvora
