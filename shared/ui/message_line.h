// A message on a row of its own: the row blanked, then the text.
#pragma once

#include <string_view>

#include "shared/console/console.h"

namespace kesto {

// Blanks `row` in light grey on black and writes `text` at `col` in `color`.
inline void show_message(Console& console, int row, int col, Color color, std::string_view text) {
  console.fill(row, 1, kScreenCols, kPlainColor);
  console.put(row, col, color, text);
}

}  // namespace kesto
