#include "viewer/rendered_output.h"

#include "shared/console/cp437.h"

namespace kesto::viewer {
namespace {

// Output is written in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

void RenderedOutput::line(std::span<const Cell> cells, bool after_clear) {
  render_line(cells, after_clear);
  if (out_.size() >= kPieceSize) spill();
}

void RenderedOutput::spill() {
  if (status_) status_ = writer_(out_);
  out_.clear();
}

Status RenderedOutput::finish() {
  render_end();
  spill();
  return status_;
}

const std::array<std::string, 256>& utf8_glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int b = 0; b < 256; ++b) table[b] = b == 0 ? " " : cp437_to_utf8(std::string(1, static_cast<char>(b)));
    return table;
  }();
  return glyphs;
}

void PlainText::render_line(std::span<const Cell> cells, bool) {
  std::size_t end = cells.size();
  while (end > 0 && (cells[end - 1].ch == ' ' || cells[end - 1].ch == 0)) --end;
  const auto& glyphs = utf8_glyphs();
  for (std::size_t i = 0; i < end; ++i) out_ += glyphs[cells[i].ch];
  out_ += '\n';
}

}  // namespace kesto::viewer
