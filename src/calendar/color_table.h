#pragma once

#include <array>
#include <cstdint>

namespace kalvora {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours every colour byte of the settings and records points into:
// 0 black ... 8 light grey ... 15 white.
extern const std::array<Rgb, 16> ColorTable;

// A colour byte out of range falls back to black rather than reading past the table.
Rgb ColorOf(int index);

}  // namespace kalvora
