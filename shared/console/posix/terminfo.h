// The terminal's control strings, from its terminfo entry, ready to write.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shared/console/console.h"
#include "shared/console/vga_palette.h"

namespace kesto {

// How the sixteen PC colours are sent: as the terminal's 16 ANSI colours
// (xterm's "yellow" for brown), as the nearest of its 256 colours, or as the
// PC's own 24-bit colours.
enum class ColorDepth { kAnsi16, kIndexed256, kDirect };

class TerminalStrings {
 public:
  std::string enter;  // alternate screen, attributes off, cleared
  std::string leave;  // attributes off, cursor shown, normal screen
  std::string clear;  // attributes off, whole window cleared
  std::string hide_cursor, show_cursor;
  // Writing the window's last cell does not scroll it.
  bool safe_last_cell = true;

  // Cursor to a cell of the 80x25 screen, index (row-1)*80 + (col-1).
  const std::string& move(std::size_t cell) const;
  // Attributes for foreground 0-31 and background 0-7, index fg*8 + bg.
  const std::string& color(std::size_t index) const;

 private:
  friend std::optional<TerminalStrings> load_terminal_strings(int fd);
  // Made from terminfo when first asked for: a run uses few of them, and
  // making all of them would cost each start a good part of a millisecond.
  std::string cup_, sgr0_, blink_, setaf_, setab_, bold_;
  int colors_ = 0;
  ColorDepth depth_ = ColorDepth::kAnsi16;
  mutable std::array<std::optional<std::string>, kScreenRows * kScreenCols> moves_;
  mutable std::array<std::optional<std::string>, 32 * 8> color_codes_;
};

// From COLORTERM ("truecolor" or "24bit"), KESTO_COLORS ("16" forces the ANSI
// colours; null when unset) and the colour count of the terminfo entry.
ColorDepth choose_color_depth(const char* colorterm, const char* kesto_colors, int terminfo_colors);

// The xterm 256-colour index (16-255: the cube and the greys, whose values
// are fixed, unlike the first sixteen) nearest to `color`.
int nearest_256_color(Rgb color);

// Reads TERM's terminfo entry for output on `fd`; nullopt when there is none
// or it cannot place the cursor. The colours follow choose_color_depth for
// this process's environment.
std::optional<TerminalStrings> load_terminal_strings(int fd);

}  // namespace kesto
