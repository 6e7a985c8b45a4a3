/*
 * Maps a stored colour value to a console colour, with 0 as a special case.
 */
#include "shared/ui/shown_color.h"

#include <algorithm>

namespace kesto {

Color shown_color(ColorValue v) {
  if (v == 0) return kPlainColor;
  // The background wraps instead of clamping: 9 becomes 1, not 7.
  return Color{static_cast<std::uint8_t>(std::clamp(foreground_of(v), 0, 31)),
               static_cast<std::uint8_t>(background_of(v) & 7)};
}

}  // namespace kesto
