// ColorValue, the colour the records store (foreground x 16 + background),
// and how it shows in the display file.
#pragma once

#include <cstdint>
#include <string>

namespace kesto {

// Foreground x 16 + background; foreground 0-15, background 0-7.
using ColorValue = std::int16_t;

// The whole part of value / 16, rounding down.
constexpr int foreground_of(ColorValue v) { return v >= 0 ? v / 16 : -((15 - v) / 16); }
constexpr int background_of(ColorValue v) { return v - 16 * foreground_of(v); }
constexpr ColorValue color_value(int foreground, int background) {
  return static_cast<ColorValue>(foreground * 16 + background);
}

// The display file's colour code: "@X" + background digit + foreground hex
// digit; 255 is "@X0F". Black on black and backgrounds above 7 have no
// background digit.
std::string ColorCode(ColorValue x);

}  // namespace kesto
