// Dropping the trailing blanks of a DOS text: a record field, a screen row.
#pragma once

#include <string_view>

namespace kesto {

constexpr std::string_view trim_right(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

}  // namespace kesto
