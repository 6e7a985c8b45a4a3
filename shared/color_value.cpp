/*
 * Turns a stored colour into the console's colour, or into the text code for the display file.
 */
#include "shared/color_value.h"

#include <algorithm>
#include <string_view>

namespace kesto {

Color shown_color(ColorValue v) {
  if (v == 0) return kPlainColor;
  return Color{static_cast<std::uint8_t>(std::clamp(foreground_of(v), 0, 31)),
               static_cast<std::uint8_t>(background_of(v) & 7)};
}

std::string ColorCode(ColorValue x) {
  if (x == 255) return "@X0F";
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const int background = background_of(x);
  std::string code = "@X";
  // 23 is foreground 1 on background 7, so "@X71"; 24 has background 8 and gives just "@X1".
  if (x != 0 && background <= 7) code += static_cast<char>('0' + background);
  code += kHex[static_cast<std::size_t>(foreground_of(x) & 15)];
  return code;
}

}  // namespace kesto
