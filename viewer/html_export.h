// The display as one self-contained web page: a <pre> of 80 columns in the
// VGA palette, the code page 437 glyphs as Unicode, blinking cells blinking
// (and still for readers who ask for reduced motion), no more-prompts.
#pragma once

#include <string_view>

#include "viewer/rendered_output.h"

namespace kesto::viewer {

// A run of cells is wrapped in an element named "c-" and its attribute's two
// hex digits, background (8-f: blinking) then foreground, as "c-1f"; plain
// light grey on black is the page's own colour and has none.
class HtmlExport final : public RenderedOutput {
 public:
  HtmlExport(Writer writer, std::string_view title);

 private:
  void render_line(std::span<const Cell> cells, bool after_clear) override;
  void render_end() override;
};

}  // namespace kesto::viewer
