// A screen colour as the console shows it: foreground 0-31 (16-31 the colour
// of foreground - 16, blinking) on background 0-7.
#pragma once

#include <cstdint>

namespace kesto {

struct Color {
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;

  constexpr Color() = default;
  constexpr Color(int foreground, int background)
      : fg(static_cast<std::uint8_t>(foreground)), bg(static_cast<std::uint8_t>(background)) {}

  constexpr bool blinking() const { return fg >= 16; }
  // The colour 0-15 without the blink.
  constexpr int base_fg() const { return fg & 15; }
  friend constexpr bool operator==(Color, Color) = default;
};

// Light grey on black, the colour of plain text.
inline constexpr Color kPlainColor{7, 0};

}  // namespace kesto
