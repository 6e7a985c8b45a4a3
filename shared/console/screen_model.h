// What the screen holds: cells, cursor, colour and scrolling band. Console
// changes it; a backend presents it.
#pragma once

#include <array>
#include <string>

#include "shared/console/console.h"
#include "shared/files/trim.h"

namespace kesto {

struct ScreenModel {
  std::array<Cell, kScreenRows * kScreenCols> cells{};
  int row = 1, col = 1;
  std::uint8_t fg = 7, bg = 0;
  int band_top = 1, band_bottom = kScreenRows;
  bool cursor_visible = false;  // shown only where input is taken
  // Column 80 of the band's last row was written: the band scrolls when the
  // next character or line end comes, so a full last row does not scroll.
  bool scroll_pending = false;
  // The last character filled column 80 and the cursor went on to the next
  // row: a line end right after it makes no empty row.
  bool wrapped = false;
  int wrapped_row = 0;
  // The cursor came to its row through a line end (not a locate or clear).
  bool reached_by_line_end = false;

  Cell& at(int r, int c) { return cells[static_cast<std::size_t>((r - 1) * kScreenCols + (c - 1))]; }
  const Cell& at(int r, int c) const { return cells[static_cast<std::size_t>((r - 1) * kScreenCols + (c - 1))]; }
  // The 80 code page 437 bytes of a row (byte 0 shows as a blank).
  std::string row_bytes(int r) const {
    std::string out(kScreenCols, ' ');
    for (int c = 1; c <= kScreenCols; ++c) {
      auto ch = at(r, c).ch;
      out[static_cast<std::size_t>(c - 1)] = ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return out;
  }
};

}  // namespace kesto
