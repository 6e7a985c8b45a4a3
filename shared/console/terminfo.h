// The terminal's control strings, from its terminfo entry, ready to write.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shared/console/console.h"

namespace kesto {

struct TerminalStrings {
  std::string enter;   // alternate screen, attributes off, cleared
  std::string leave;   // attributes off, cursor shown, normal screen
  std::string clear;   // attributes off, whole window cleared
  std::string hide_cursor, show_cursor;
  // Cursor to a cell of the 80x25 screen, index (row-1)*80 + (col-1).
  std::array<std::string, kScreenRows * kScreenCols> move;
  // Attributes for foreground 0-31 and background 0-7, index fg*8 + bg.
  std::array<std::string, 32 * 8> color;
  // Writing the window's last cell does not scroll it.
  bool safe_last_cell = true;
};

// Reads TERM's terminfo entry for output on `fd`; nullopt when there is none
// or it cannot place the cursor.
std::optional<TerminalStrings> load_terminal_strings(int fd);

}  // namespace kesto
