// Fixed-width text fields of the records: left-aligned, blank-padded, no
// terminator, cut to the width when a longer text is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

template <std::size_t N>
struct FixedText {
  std::array<std::uint8_t, N> bytes{};  // a never-written field holds zeros

  static FixedText from(std::string_view text) {
    FixedText f;
    f.set(text);
    return f;
  }
  void set(std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
  std::string str() const { return std::string(bytes.begin(), bytes.end()); }
  // Without trailing blanks.
  std::string trimmed() const {
    std::size_t n = N;
    while (n > 0 && bytes[n - 1] == ' ') --n;
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  }
  bool all_zero() const {
    for (auto b : bytes)
      if (b != 0) return false;
    return true;
  }
  friend bool operator==(const FixedText&, const FixedText&) = default;
};

}  // namespace kesto
