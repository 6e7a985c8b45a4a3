#include "menu/level_argument.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "shared/number_format.h"

namespace kesto::menu {

std::optional<std::string> level_argument(double level) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  const float single = static_cast<float>(std::min(level, kLargest));
  if (!(single > 0)) return std::nullopt;
  // Seven significant digits first: a whole single such as 10000001 has
  // eight, which the free format would write in full.
  char buffer[32];
  auto end =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(single), std::chars_format::scientific, 6).ptr;
  double seven_digits = 0;
  std::from_chars(buffer, end, seven_digits);
  return format_plain(seven_digits);
}

}  // namespace kesto::menu
