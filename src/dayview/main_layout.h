#pragma once

#include <array>

namespace kalvora {

struct ChildPlace {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ChildPlace&, const ChildPlace&) = default;
};

// Where the five children of the main window go for a client area; the sheet and the
// date pad never move, the others follow the size with their minimum widths. With the
// hints off the hint line lies just below the visible area.
struct MainLayout {
  ChildPlace buttonBar, sheet, datePad, dataBox, hintLine;
};
MainLayout ComputeMainLayout(int clientWidth, int clientHeight, bool hintsOn);

// The bar is never narrower than 464 pixels and puts "Hilfe" and "Ende" at its right end; a
// window narrower than the bar would cut them off, so the window is at least as wide as the
// bar with its margins.
constexpr int kMinTrackWidth = 6 + 464 + 6;
constexpr int kMinTrackHeight = 90;

// The buttons of the bar, left to right, with the gap before each.
struct BarButton {
  int command;
  int gapBefore;
};
constexpr std::array<BarButton, 14> kBarButtons = {{{520, 0},
                                                    {530, 13},
                                                    {531, 3},
                                                    {532, 3},
                                                    {533, 13},
                                                    {534, 3},
                                                    {535, 3},
                                                    {536, 3},
                                                    {537, 3},
                                                    {538, 3},
                                                    {539, 3},
                                                    {540, 13},
                                                    {521, 13},
                                                    {522, 13}}};
constexpr int kBarButtonSize = 25;
// x of a bar button for a bar of the given width (521 and 522 keep to the right edge).
int BarButtonX(int command, int barWidth);

struct PadButton {
  int command, x, y;
};
constexpr std::array<PadButton, 8> kPadButtons = {
    {{510, 4, 4}, {511, 32, 4}, {512, 60, 4}, {513, 4, 32}, {514, 32, 32}, {515, 60, 32}, {516, 4, 60}, {517, 46, 60}}};

}  // namespace kalvora
