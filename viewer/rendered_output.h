// A display rendered as text (plain, ANSI or HTML), handed to a writer in
// large pieces as the lines come, so that memory stays bounded whatever the
// file's size.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shared/files/error.h"
#include "viewer/screen_lines.h"

namespace kesto::viewer {

using Writer = std::function<Status(std::string_view)>;

// A short text of at most 15 bytes, copied as one 16-byte block.
struct Piece {
  char bytes[16] = {};
  std::uint8_t size = 0;

  static Piece of(std::string_view text);
  // Writes the piece at `out`, which has room for 16 bytes; returns its end.
  char* put(char* out) const {
    std::memcpy(out, bytes, sizeof bytes);
    return out + size;
  }
};

using PieceTable = std::array<Piece, 256>;

// A cell's colour as a PC attribute byte: blink, background, foreground.
inline std::uint8_t attribute(const Cell& cell) {
  return static_cast<std::uint8_t>((cell.fg >= 16 ? 128 : 0) | (cell.bg & 7) << 4 | (cell.fg & 15));
}
inline constexpr std::uint8_t kPlainAttribute = 0x07;

// Each code page 437 byte as UTF-8 (byte 0 as a blank).
const PieceTable& utf8_glyphs();

class RenderedOutput : public LineSink {
 public:
  explicit RenderedOutput(Writer writer);

  void line(std::span<const Cell> cells, bool after_clear) final { render_line(cells, after_clear); }
  // Adds the closing text and writes what is left; the first failed write.
  Status finish();

 protected:
  virtual void render_line(std::span<const Cell> cells, bool after_clear) = 0;
  virtual void render_end() {}

  // Room for `size` bytes (and 16 more, for pieces) at the end of the output.
  char* room(std::size_t size);
  // The bytes up to `end` were written in the room.
  void written_to(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void append(std::string_view text);

 private:
  void spill();
  Writer writer_;
  Status status_;
  std::unique_ptr<char[]> buffer_;  // not cleared: only what is written is read
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Plain text for a pipe or a log: the characters of each line without their
// colours and trailing blanks, UTF-8, LF line ends.
class PlainText final : public RenderedOutput {
 public:
  using RenderedOutput::RenderedOutput;

 private:
  void render_line(std::span<const Cell> cells, bool after_clear) override;
};

}  // namespace kesto::viewer
