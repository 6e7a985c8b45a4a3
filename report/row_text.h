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
  // Adds to the row through a plain pointer, which a loop keeps in a
  // register; end_at() makes what was added the row.
  class Cursor {
   public:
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
    friend class RowText;
    explicit Cursor(char* at) : at_(at) {}
    char* at_;
  };

  Cursor begin() { return Cursor(bytes_.data()); }
  void end_at(const Cursor& cursor) { size_ = static_cast<std::size_t>(cursor.at_ - bytes_.data()); }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  // Room past the widest row for one whole block.
  std::array<char, 1024> bytes_;
  std::size_t size_ = 0;
};

}  // namespace kesto::report
