// A display-file row being formatted, in one buffer with room for the widest
// row the columns can make: nine columns of at most a separator and a colour
// code (9 bytes) and a 77-byte description, and the row's end.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "shared/number_format.h"

namespace kesto::report {

class RowText {
 public:
  void clear() { size_ = 0; }
  void add(std::string_view text) {
    std::memcpy(bytes_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void add_blanks(std::size_t count) {
    std::memset(bytes_.data() + size_, ' ', count);
    size_ += count;
  }
  // Through a template ("###"), as format_template writes a whole number.
  void add_number(std::int64_t value, std::string_view picture) {
    char* start = bytes_.data() + size_;
    size_ += static_cast<std::size_t>(write_template(start, value, picture) - start);
  }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 1024> bytes_;
  std::size_t size_ = 0;
};

}  // namespace kesto::report
