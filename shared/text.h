// Text helpers of the suite: upper-casing a-z only, unsigned byte compare,
// conference-name compare.
#pragma once

#include <string>
#include <string_view>

#include "shared/files/trim.h"

namespace kesto {

std::string upper_ascii(std::string_view text);
constexpr char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// <0, 0, >0 comparing bytes as unsigned values.
int compare_bytes(std::string_view a, std::string_view b);
// Cut or blank-pad to 13 characters.
std::string name13(std::string_view name);
// Names equal as 13-character blank-padded fields, upper-cased.
bool same_conference_name(std::string_view a, std::string_view b);
// trim_right(text): without trailing blanks.

}  // namespace kesto
