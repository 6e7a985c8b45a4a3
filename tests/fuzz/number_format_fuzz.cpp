// The number formats: any text reads as a number; a number written through a
// template fills it or is marked with "%"; free format keeps its blanks.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/number_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = kesto::numeric_value(text);
  // Text may read as a number too large for a double; the rules below hold only for finite values.
  if (!std::isfinite(value)) return 0;
  // For example, 1234 doesn't fit "###", so the result must be longer than three characters and
  // begin with "%".
  for (std::string_view picture : {"###", "####", "###,###"}) {
    const std::string shown = kesto::format_template(value, picture);
    kesto::fuzz::check(shown.size() == picture.size() || (shown.size() > picture.size() && shown[0] == '%'),
                       "a template is filled, or overflows marked with %");
  }
  const std::string free = kesto::format_free(value);
  // Three is the shortest possible length: blank or sign, one digit, trailing blank, as in " 5 ".
  kesto::fuzz::check(free.size() >= 3 && free.back() == ' ' && (free[0] == ' ' || free[0] == '-'),
                     "free format has its blank or sign and its trailing blank");
  // Only a finite result is required, not the same value.
  const double back = kesto::numeric_value(kesto::format_plain(value));
  kesto::fuzz::check(std::isfinite(back), "a written number reads back");
  kesto::fuzz::check(kesto::round_half_even(kesto::round_half_even(value)) == kesto::round_half_even(value),
                     "rounding a whole number changes nothing");
  const auto saturated = kesto::to_int16_saturated(value);
  // The range reaches half a unit past each end: 32767.4 is stored as 32767, 0.4 away. Values
  // farther out are saturated and not compared.
  kesto::fuzz::check(value < -32768.5 || value > 32767.5 || std::fabs(saturated - value) <= 0.5,
                     "a value in range is stored as its nearest whole number");
  return 0;
}
