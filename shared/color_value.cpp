/*
 * Builds the display file's colour code from a stored value: 23 is foreground 1 on background 7,
 * so "@X71".
 */
#include "shared/color_value.h"

#include <string_view>

namespace kesto {

std::string ColorCode(ColorValue x) {
  if (x == 255) return "@X0F";
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const int background = background_of(x);
  std::string code = "@X";
  if (x != 0 && background <= 7) code += static_cast<char>('0' + background);
  // The mask keeps the index inside kHex for negative values too: -1 has foreground -1, which
  // gives F.
  code += kHex[static_cast<std::size_t>(foreground_of(x) & 15)];
  return code;
}

}  // namespace kesto
