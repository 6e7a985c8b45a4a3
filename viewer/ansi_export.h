// The display as an ANSI file for other BBS packages: code page 437 bytes,
// SGR colour sequences (bright as bold, blink as 5), CR LF line ends, a clear
// screen where the display cleared it, the colours reset at the end.
#pragma once

#include "viewer/rendered_output.h"

namespace kesto::viewer {

// Where a line of 80 cells ends. A screen that goes on to the next row as
// soon as column 80 is written (ANSI.SYS, the picture's renderer) would make
// an empty row of that line's end.
enum class FullLines { kLineEnd, kWrapped };

class AnsiExport final : public RenderedOutput {
 public:
  explicit AnsiExport(Writer writer, FullLines full_lines = FullLines::kLineEnd);

 private:
  void render_line(std::span<const Cell> cells, bool after_clear) override;
  void render_end() override;

  FullLines full_lines_;
  std::uint8_t current_ = kPlainAttribute;
};

}  // namespace kesto::viewer
