// Numbers as the suite writes and reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

// Nearest integer, a half going to the even neighbour.
double round_half_even(double value);
// round_half_even, then the nearest value a signed 16-bit field can hold.
std::int16_t to_int16_saturated(double value);

// Through a template of '#' (and ',') characters: "###", "####", "###,###".
// Rounded, right-aligned, "-" before the digits, "%" and the full number when
// it needs more positions than the template has.
std::string format_template(double value, std::string_view picture);
// The text of a whole number written from `out`, which has room for
// picture.size() + kTemplateRoom bytes; returns the end of the text.
inline constexpr std::size_t kTemplateRoom = 28;
char* write_template(char* out, std::int64_t value, std::string_view picture);

// Free format: one blank (or "-"), the digits, one blank; up to seven
// significant digits, no trailing zeros (" 10.5 ", " 1 ", "-3 ").
std::string format_free(double value);
// The same without the blanks around it ("20", "10.5", "-5").
std::string format_plain(double value);

// Numeric value of a text: leading blanks, an optional sign, digits and a
// decimal point; reading stops at the first other character; 0 when none.
double numeric_value(std::string_view text);

}  // namespace kesto
