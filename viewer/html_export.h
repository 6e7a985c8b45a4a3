// The display as one self-contained web page: a <pre> of 80 columns in the
// VGA palette, the code page 437 glyphs as Unicode, blinking cells blinking
// (and still for readers who ask for reduced motion), no more-prompts.
#pragma once

#include <string_view>

#include "shared/console/color.h"
#include "viewer/rendered_output.h"

namespace kesto::viewer {

class HtmlExport final : public RenderedOutput {
 public:
  HtmlExport(Writer writer, std::string_view title);

 private:
  void render_line(std::span<const Cell> cells, bool after_clear) override;
  void render_end() override;
};

// The element a run of cells in `color` is wrapped in: "c-" and the colour
// as two hex digits, background (8-f: blinking) then foreground.
std::string color_element(Color color);

}  // namespace kesto::viewer
