/*
 * Collects rendered text in one buffer and passes it to the writer when the next line might not
 * fit. Renderers ask room() for space, write through the pointer and report the end with
 * written_to(); finish() comes last.
 */
#include "viewer/rendered_output.h"

#include <algorithm>

#include "shared/console/cp437.h"

namespace kesto::viewer {
namespace {

// Output is written in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 20;
// Piece::put copies a whole block even for one byte, so the last piece may write past the size
// asked for.
constexpr std::size_t kSlack = sizeof(Piece::bytes);

}  // namespace

// Text beyond 15 bytes is cut.
Piece Piece::of(std::string_view text) {
  Piece piece;
  piece.size = static_cast<std::uint8_t>(std::min(text.size(), sizeof piece.bytes - 1));
  std::memcpy(piece.bytes, text.data(), piece.size);
  return piece;
}

const PieceTable& utf8_glyphs() {
  static const PieceTable glyphs = [] {
    PieceTable table;
    for (int b = 0; b < 256; ++b)
      table[b] = Piece::of(b == 0 ? " " : cp437_to_utf8(std::string(1, static_cast<char>(b))));
    return table;
  }();
  return glyphs;
}

RenderedOutput::RenderedOutput(Writer writer)
    : writer_(std::move(writer)), buffer_(new char[kPieceSize + kSlack]), capacity_(kPieceSize + kSlack) {}

// The pointer holds until the next call. Replacing the buffer loses nothing, as a size too large
// for it has already caused a spill.
char* RenderedOutput::room(std::size_t size) {
  if (used_ + size + kSlack > capacity_) spill();
  if (size + kSlack > capacity_) {
    capacity_ = size + kSlack;
    buffer_.reset(new char[capacity_]);
  }
  return buffer_.get() + used_;
}

void RenderedOutput::append(std::string_view text) {
  char* out = room(text.size());
  std::memcpy(out, text.data(), text.size());
  written_to(out + text.size());
}

// After a failed write later text is discarded, so status_ keeps the first error.
void RenderedOutput::spill() {
  if (status_ && used_ > 0) status_ = writer_(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

Status RenderedOutput::finish() {
  render_end();
  spill();
  return status_;
}

void PlainText::render_line(std::span<const Cell> cells, bool) {
  std::size_t end = cells.size();
  while (end > 0 && (cells[end - 1].ch == ' ' || cells[end - 1].ch == 0)) --end;
  const PieceTable& glyphs = utf8_glyphs();
  // No code page 437 glyph needs more than three bytes in UTF-8.
  char* out = room(end * 3 + 1);
  for (std::size_t i = 0; i < end; ++i) out = glyphs[cells[i].ch].put(out);
  *out++ = '\n';
  written_to(out);
}

}  // namespace kesto::viewer
