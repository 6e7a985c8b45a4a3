/*
 * Builds the page in the buffer of RenderedOutput. The constructor appends the head, the style
 * sheet and the start of the body, so the lines can follow at once; render_line adds one line of
 * text for each line of cells, and render_end closes the page when finish() runs. Element names
 * and style rules come from the same attribute numbers, which is what ties a run of cells to its
 * colours. The style sheet and the tables are made on first use and shared by later pages.
 */
#include "viewer/html_export.h"

#include <cstdio>
#include <string>

#include "shared/console/vga_palette.h"

namespace kesto::viewer {
namespace {

constexpr char kHexDigit[] = "0123456789abcdef";
// An opening and a closing tag and the longest glyph, "&quot;".
constexpr std::size_t kMostPerCell = 6 + 7 + 6;

// `a` must lie in 0 to 255, or the index leaves the digits. 31 splits into 1 and 15, which gives
// "c-1f".
std::string element(int a) { return std::string("c-") + kHexDigit[a >> 4] + kHexDigit[a & 15]; }

// The "#", six digits and the closing zero fill the eight bytes exactly, so each component must
// stay within two hex digits.
std::string css_color(Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
  return text;
}

// Selector list of every element whose attribute passes `wanted`.
template <class Wanted>
std::string elements(Wanted wanted) {
  std::string list;
  for (int a = 0; a < 256; ++a) {
    if (!wanted(a)) continue;
    if (!list.empty()) list += ',';
    list += element(a);
  }
  return list;
}

// Built once: the page's own colour, then one rule per foreground, per
// background and for the blinking ones.
const std::string& style_sheet() {
  static const std::string sheet = [] {
    std::string css =
        "html,body{margin:0;background:#000}"
        "pre{margin:0;padding:0;width:80ch;font:1rem/1.125 \"DejaVu Sans Mono\",\"Liberation Mono\",monospace;"
        "color:" +
        css_color(kVgaPalette[7]) + ";background:#000;white-space:pre;overflow:visible}";
    for (int fg = 0; fg < 16; ++fg)
      css += elements([fg](int a) { return (a & 15) == fg; }) + "{color:" + css_color(kVgaPalette[fg]) + "}";
    // The mask drops the blink bit, so 0x1f and 0x9f both take background 1; their text colour
    // comes from the rule for 15 above.
    for (int bg = 0; bg < 8; ++bg)
      css += elements([bg](int a) { return ((a >> 4) & 7) == bg; }) + "{background:" + css_color(kVgaPalette[bg]) + "}";
    css += "@keyframes blink{50%{color:transparent}}";
    // With step-end the text disappears and returns in one step instead of fading, and the
    // background stays.
    css += elements([](int a) { return a >= 128; }) + "{animation:blink 1.07s step-end infinite}";
    css += "@media (prefers-reduced-motion:reduce){*{animation:none!important}}";
    return css;
  }();
  return sheet;
}

// Bytes of a multi-byte UTF-8 character are all above 127 and so pass through unchanged.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

struct Tables {
  PieceTable glyphs, open, close;
};

// `glyphs` is indexed by a cell's character, `open` and `close` by its attribute.
const Tables& tables() {
  static const Tables t = [] {
    Tables made;
    for (int b = 0; b < 256; ++b) {
      // The characters that HTML would read as markup, escaped.
      made.glyphs[b] = Piece::of(escaped({utf8_glyphs()[b].bytes, utf8_glyphs()[b].size}));
      made.open[b] = Piece::of("<" + element(b) + ">");
      made.close[b] = Piece::of("</" + element(b) + ">");
    }
    return made;
  }();
  return t;
}

}  // namespace

HtmlExport::HtmlExport(Writer writer, std::string_view title) : RenderedOutput(std::move(writer)) {
  append(
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>");
  append(escaped(title));
  append("</title><style>");
  append(style_sheet());
  // The line end right after <pre> is not part of its text.
  append("</style></head><body><pre>\n");
}

void HtmlExport::render_line(std::span<const Cell> cells, bool) {
  const Tables& t = tables();
  // Reserves for the worst case, a colour change at every cell: 80 cells need 80 * 19 + 1 = 1521
  // bytes.
  char* out = room(cells.size() * kMostPerCell + 1);
  for (const Cell *cell = cells.data(), *end = cell + cells.size(); cell < end;) {
    const Cell first = *cell;
    const std::uint8_t a = attribute(first);
    if (a != kPlainAttribute) out = t.open[a].put(out);
    do {
      out = t.glyphs[cell->ch].put(out);
    } while (++cell < end && cell->fg == first.fg && cell->bg == first.bg);
    if (a != kPlainAttribute) out = t.close[a].put(out);
  }
  *out++ = '\n';
  written_to(out);
}

void HtmlExport::render_end() { append("</pre></body></html>\n"); }

}  // namespace kesto::viewer
