// Numbers as the suite writes and reads them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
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

namespace number_texts {
// The texts of 0-9999 right-aligned in four places.
inline constexpr std::size_t kTableDigits = 4;
extern const std::array<std::array<char, kTableDigits>, 10000> kFourPlaces;
inline constexpr std::array<std::int64_t, kTableDigits + 1> kPowersOfTen = {1, 10, 100, 1000, 10000};
// "%" and the digits of a value over its template's places.
char* write_over_places(char* out, std::uint64_t value);
}  // namespace number_texts

// write_template with a template of `places` '#' (1 to 4, no commas), for a
// menu's counts and numbers, hundreds of thousands a run: a value that fits
// comes from a table, one that does not is "%" and its digits.
inline char* write_places(char* out, std::int64_t value, std::size_t places) {
  using namespace number_texts;
  if (value < 0) return write_template(out, value, std::string_view("####").substr(0, places));
  if (value < kPowersOfTen[places]) {
    const char* text = kFourPlaces[static_cast<std::size_t>(value)].data() + kTableDigits - places;
    // Copies of a size known when compiling, for the templates the menu uses.
    if (places == 4)
      std::memcpy(out, text, 4);
    else if (places == 3)
      std::memcpy(out, text, 3);
    else
      std::memcpy(out, text, places);
    return out + places;
  }
  return write_over_places(out, static_cast<std::uint64_t>(value));
}

// Free format: one blank (or "-"), the digits, one blank; up to seven
// significant digits, no trailing zeros (" 10.5 ", " 1 ", "-3 ").
std::string format_free(double value);
// The same without the blanks around it ("20", "10.5", "-5").
std::string format_plain(double value);

// Numeric value of a text: leading blanks, an optional sign, digits and a
// decimal point; reading stops at the first other character; 0 when none.
double numeric_value(std::string_view text);

}  // namespace kesto
