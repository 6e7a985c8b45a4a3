#include "viewer/html_export.h"

#include <array>
#include <cstdio>
#include <string>

#include "shared/console/vga_palette.h"

namespace kesto::viewer {
namespace {

constexpr char kHexDigit[] = "0123456789abcdef";

int attribute(Color color) { return (color.bg & 7) * 16 + (color.blinking() ? 128 : 0) + color.base_fg(); }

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
    list += "c-";
    list += kHexDigit[a >> 4];
    list += kHexDigit[a & 15];
  }
  return list;
}

std::string style_sheet() {
  std::string css =
      "html,body{margin:0;background:#000}"
      "pre{margin:0;padding:0;width:80ch;font:1rem/1.125 \"DejaVu Sans Mono\",\"Liberation Mono\",monospace;"
      "color:" + css_color(kVgaPalette[7]) + ";background:#000;white-space:pre;overflow:visible}";
  for (int fg = 0; fg < 16; ++fg)
    css += elements([fg](int a) { return (a & 15) == fg; }) + "{color:" + css_color(kVgaPalette[fg]) + "}";
  for (int bg = 0; bg < 8; ++bg)
    css += elements([bg](int a) { return ((a >> 4) & 7) == bg; }) + "{background:" +
           css_color(kVgaPalette[bg]) + "}";
  css += "@keyframes blink{50%{color:transparent}}";
  css += elements([](int a) { return a >= 128; }) + "{animation:blink 1.07s step-end infinite}";
  css += "@media (prefers-reduced-motion:reduce){*{animation:none!important}}";
  return css;
}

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

// The glyph table with the characters that HTML would read as markup escaped.
const std::array<std::string, 256>& html_glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table = utf8_glyphs();
    for (auto& glyph : table) glyph = escaped(glyph);
    return table;
  }();
  return glyphs;
}

}  // namespace

std::string color_element(Color color) {
  int a = attribute(color);
  return std::string("c-") + kHexDigit[a >> 4] + kHexDigit[a & 15];
}

HtmlExport::HtmlExport(Writer writer, std::string_view title) : RenderedOutput(std::move(writer)) {
  out_ += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
          "<meta name=\"viewport\" content=\"width=device-width\"><title>";
  out_ += escaped(title);
  out_ += "</title><style>";
  out_ += style_sheet();
  // The line end right after <pre> is not part of its text.
  out_ += "</style></head><body><pre>\n";
}

void HtmlExport::render_line(std::span<const Cell> cells, bool) {
  const auto& glyphs = html_glyphs();
  for (std::size_t i = 0; i < cells.size();) {
    const Color color = cells[i].color();
    std::size_t end = i + 1;
    while (end < cells.size() && cells[end].color() == color) ++end;
    // Plain text is the page's own colour and needs no element.
    const bool plain = color == kPlainColor;
    const std::string element = plain ? std::string() : color_element(color);
    if (!plain) out_ += "<" + element + ">";
    for (; i < end; ++i) out_ += glyphs[cells[i].ch];
    if (!plain) out_ += "</" + element + ">";
  }
  out_ += '\n';
}

void HtmlExport::render_end() { out_ += "</pre></body></html>\n"; }

}  // namespace kesto::viewer
