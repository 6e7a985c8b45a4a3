// Text helpers of the suite: upper-casing a-z only, unsigned byte compare,
// conference-name compare.
#pragma once

#include <string>
#include <string_view>

namespace kesto {

std::string upper_ascii(std::string_view text);
// <0, 0, >0 comparing bytes as unsigned values.
int compare_bytes(std::string_view a, std::string_view b);
// Cut or blank-pad to 13 characters.
std::string name13(std::string_view name);
// Names equal as 13-character blank-padded fields, upper-cased.
bool same_conference_name(std::string_view a, std::string_view b);
// Without trailing blanks (inline, so the console can use it too).
constexpr std::string_view trim_right(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

}  // namespace kesto
