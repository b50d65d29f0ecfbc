#include <gtest/gtest.h>

#include "dayview/main_layout.h"

namespace kalvora {
namespace {

struct LayoutCase {
  int width, height;
  bool hints;
  ChildPlace bar, box, hint;
};

TEST(MainLayout, ChildrenFollowTheClientWithTheirMinimums) {
  const LayoutCase cases[] = {
      {620, 431, true, {6, 6, 608, 33}, {170, 45, 444, 349}, {6, 400, 608, 25}},
      {620, 431, false, {6, 6, 608, 33}, {170, 45, 444, 374}, {6, 431, 608, 25}},
      // Narrow and low: the minimum widths and heights hold, the window clips them.
      {400, 200, true, {6, 6, 464, 33}, {170, 45, 300, 348}, {6, 399, 464, 25}},
      {400, 200, false, {6, 6, 464, 33}, {170, 45, 300, 348}, {6, 399, 464, 25}},
      {1000, 700, true, {6, 6, 988, 33}, {170, 45, 824, 618}, {6, 669, 988, 25}},
  };
  for (const LayoutCase& c : cases) {
    const MainLayout l = ComputeMainLayout(c.width, c.height, c.hints);
    EXPECT_EQ(l.buttonBar, c.bar) << c.width << "x" << c.height << " hints " << c.hints;
    EXPECT_EQ(l.dataBox, c.box) << c.width << "x" << c.height << " hints " << c.hints;
    EXPECT_EQ(l.hintLine, c.hint) << c.width << "x" << c.height << " hints " << c.hints;
    EXPECT_EQ(l.sheet, (ChildPlace{10, 55, 148, 210}));
    EXPECT_EQ(l.datePad, (ChildPlace{38, 284, 91, 91}));
  }
}

TEST(MainLayout, BarButtonsWithTheirGapsAndTheRightHandPair) {
  const std::pair<int, int> places[] = {{520, 4},   {530, 42},  {531, 70},  {532, 98},  {533, 136}, {534, 164},
                                        {535, 192}, {536, 220}, {537, 248}, {538, 276}, {539, 304}, {540, 342}};
  for (auto [command, x] : places) {
    EXPECT_EQ(BarButtonX(command, 608), x) << command;
    EXPECT_EQ(BarButtonX(command, 464), x) << command;
  }
  EXPECT_EQ(BarButtonX(521, 608), 539);
  EXPECT_EQ(BarButtonX(522, 608), 577);
  EXPECT_EQ(BarButtonX(521, 464), 395);
  EXPECT_EQ(BarButtonX(522, 464), 433);
  EXPECT_EQ(BarButtonX(999, 608), -1);
}

// The narrowest window still shows "Hilfe" and "Ende" whole, right of the search button.
TEST(MainLayout, TheNarrowestWindowKeepsHelpAndEndInSight) {
  const MainLayout l = ComputeMainLayout(kMinTrackWidth, kMinTrackHeight, true);
  for (int command : {521, 522}) {
    const int x = l.buttonBar.x + BarButtonX(command, l.buttonBar.width);
    EXPECT_LE(x + kBarButtonSize, kMinTrackWidth) << command;
    EXPECT_GE(BarButtonX(command, l.buttonBar.width), BarButtonX(540, l.buttonBar.width) + kBarButtonSize);
  }
}

}  // namespace
}  // namespace kalvora
