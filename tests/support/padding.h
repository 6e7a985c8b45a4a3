// Texts of a fixed width for expected screens and records.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kesto::testing {

// `piece` n times (box characters are several bytes in UTF-8).
inline std::string repeat(int n, std::string_view piece) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// Blank-padded or cut to `width`.
inline std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace kesto::testing
