#include "calendar/color_table.h"

#include <cstddef>

namespace kalvora {

const std::array<Rgb, 16> ColorTable = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {128, 128, 128},
    {192, 192, 192},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

Rgb ColorOf(int index) {
  if (index < 0 || index >= static_cast<int>(ColorTable.size())) return ColorTable[0];
  return ColorTable[static_cast<std::size_t>(index)];
}

}  // namespace kalvora
