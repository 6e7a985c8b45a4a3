// A display-file row being formatted, in one buffer with room for the widest
// row the columns can make: nine columns of at most a separator and a colour
// code (9 bytes) and a 77-byte description, and the row's end. Each piece is
// copied as a block of a size known when compiling, as a row is written
// 65,535 times a run.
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

class RowText {
 public:
  void clear() { size_ = 0; }
  void add(std::string_view text) {
    std::memcpy(end(), text.data(), text.size());
    size_ += text.size();
  }
  // The whole block is copied; the bytes past the piece's size are written
  // over by what follows.
  void add(const RowPiece& piece) {
    std::memcpy(end(), piece.data(), RowPiece::kMost);
    size_ += piece.size();
  }
  // The first `width` characters of a record's field (width <= N).
  template <std::size_t N>
  void add_first(const FixedText<N>& field, std::size_t width) {
    std::memcpy(end(), field.bytes.data(), N);
    size_ += std::min(width, N);
  }
  void add_blanks(std::size_t count) {
    std::memset(end(), ' ', count);
    size_ += count;
  }
  // Through a template ("###"), as format_template writes a whole number.
  void add_number(std::int64_t value, std::string_view picture) {
    size_ += static_cast<std::size_t>(write_template(end(), value, picture) - end());
  }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  char* end() { return bytes_.data() + size_; }
  // Room past the widest row for one whole block.
  std::array<char, 1024> bytes_;
  std::size_t size_ = 0;
};

}  // namespace kesto::report
