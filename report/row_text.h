// A display-file row being formatted straight into the file's buffer. Each
// piece is copied as a block of a size known when compiling, as a row is
// written 65,535 times a run.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "shared/fixed_text.h"
#include "shared/number_format.h"

namespace kesto::report {

// A short text every row repeats (a separator, a colour code).
class RowPiece {
 public:
  static constexpr std::size_t kMost = 16;
  RowPiece() = default;
  // Cut to kMost characters; the pieces of a row are a few bytes each.
  explicit RowPiece(std::string_view text) : size_(static_cast<std::uint8_t>(std::min(text.size(), kMost))) {
    std::memcpy(bytes_.data(), text.data(), size_);
  }
  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return size_; }

 private:
  std::array<char, kMost> bytes_{};
  std::uint8_t size_ = 0;
};

// The most a row takes, with room past it for one whole block: nine
// columns of at most a separator, a colour code and a 77-byte description.
inline constexpr std::size_t kRowRoom = 1024;

// Adds a row's pieces through a plain pointer, which a loop keeps in a
// register; cursors go by value.
class RowCursor {
 public:
  explicit RowCursor(char* at) : at_(at) {}
  char* end() const { return at_; }

  void add(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // The whole block is copied; the bytes past the piece's size are written
  // over by what follows.
  void add(const RowPiece& piece) {
    std::memcpy(at_, piece.data(), RowPiece::kMost);
    at_ += piece.size();
  }
  // The first `width` characters of a record's field (width <= N).
  template <std::size_t N>
  void add_first(const FixedText<N>& field, std::size_t width) {
    std::memcpy(at_, field.bytes.data(), N);
    at_ += std::min(width, N);
  }
  void add_blanks(std::size_t count) {
    std::memset(at_, ' ', count);
    at_ += count;
  }
  // Through a template of `places` '#', as format_template writes a whole
  // number.
  void add_number(std::int64_t value, std::size_t places) { at_ = write_places(at_, value, places); }

 private:
  char* at_;
};

}  // namespace kesto::report
