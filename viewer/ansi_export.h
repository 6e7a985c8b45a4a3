// The display as an ANSI file for other BBS packages: code page 437 bytes,
// SGR colour sequences (bright as bold, blink as 5), CR LF line ends, a clear
// screen where the display cleared it, the colours reset at the end.
#pragma once

#include "viewer/rendered_output.h"

namespace kesto::viewer {

class AnsiExport final : public RenderedOutput {
 public:
  explicit AnsiExport(Writer writer);

 private:
  void render_line(std::span<const Cell> cells, bool after_clear) override;
  void render_end() override;

  std::uint8_t current_ = kPlainAttribute;
};

}  // namespace kesto::viewer
