/*
 * Turns numbers into text and back. format_template rounds and hands values below 1e18 to
 * write_template, which builds the digits from the right; the rest go through whole_digits and
 * group_thousands. The inline write_places copies from kFourPlaces and falls back to
 * write_over_places or write_template, while format_free and format_plain share magnitude_text.
 * The functions that write to a char pointer return the end of the text, add no terminating zero
 * and rely on the caller for enough room.
 */
#include "shared/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kesto {
namespace {

// The char conversions ignore the locale (a program may have set one for the
// terminal), so a decimal point is always '.'.
std::string to_text(double value, std::chars_format format, int precision) {
  // The longest text asked for is the largest double in fixed form without decimals, 309 digits,
  // so it fits.
  char buf[400];
  auto result = std::to_chars(buf, buf + sizeof buf, value, format, precision);
  return std::string(buf, result.ptr);
}

// Digits of a whole, non-negative value.
std::string whole_digits(double magnitude) { return to_text(magnitude, std::chars_format::fixed, 0); }

std::string group_thousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: "1234567" gets one
    // before the 2 and one before the 5.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Up to seven significant digits, no trailing zeros, no exponent; whole
// numbers in full.
std::string magnitude_text(double magnitude) {
  // Infinity and NaN must leave here, because their texts lack the fixed positions cut out below.
  // Whole numbers from 1e15 up go on and keep seven significant digits.
  if (!std::isfinite(magnitude) || (magnitude == std::floor(magnitude) && magnitude < 1e15))
    return whole_digits(magnitude);
  std::string sci = to_text(magnitude, std::chars_format::scientific, 6);  // d.dddddde+XX
  // For 10.5 the text is "1.050000e+01": the digits become "1050000", the exponent read from
  // offset 9 is 1, and the point after two digits gives "10.50000", trimmed to "10.5" at the end.
  std::string digits = sci.substr(0, 1) + sci.substr(2, 6);
  int exponent = std::atoi(sci.c_str() + 9);
  std::string out;
  if (exponent >= 6) {
    out = digits + std::string(static_cast<std::size_t>(exponent - 6), '0');
  } else if (exponent >= 0) {
    auto point = static_cast<std::size_t>(exponent) + 1;
    out = digits.substr(0, point) + "." + digits.substr(point);
  } else {
    // 0.05 has exponent -2, so one zero goes between the point and the digits.
    out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  // Only zeros after a point may go; in a number without one they carry its size.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

// from_chars reports too big and too small with the same code; a nonzero digit before the point
// tells that it was too big.
bool numeric_value_is_large(std::string_view number) {
  std::string_view whole = number.substr(0, number.find('.'));
  return whole.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace

namespace number_texts {
namespace {
constexpr std::array<std::array<char, kTableDigits>, 10000> make_four_places() {
  std::array<std::array<char, kTableDigits>, 10000> table{};
  for (std::size_t v = 0; v < table.size(); ++v) {
    std::size_t rest = v;
    for (std::size_t at = kTableDigits; at-- > 0;) {
      // The last place is exempt so that 0 shows as a digit: 42 gives two blanks and "42", 0 gives
      // three blanks and "0".
      const bool blank = rest == 0 && at != kTableDigits - 1;
      table[v][at] = blank ? ' ' : static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
  }
  return table;
}
}  // namespace
constexpr std::array<std::array<char, kTableDigits>, 10000> kFourPlaces = make_four_places();

char* write_over_places(char* out, std::uint64_t value) {
  // Any number is over a template of no places.
  if (value < 10000 || value >= 100000000) return write_template(out, static_cast<std::int64_t>(value), {});
  // The high digits from the table without its blanks, then the low four with
  // their zeros: a blank with 0x10 added is '0', and a digit stays.
  *out++ = '%';
  // 1230045 splits into 123 and 45: the high part drops its one blank, the low part becomes
  // "0045", and the text is "%1230045". From 100000000 up the high part would no longer fit the
  // table, hence the limit above.
  const auto& high = kFourPlaces[value / 10000];
  const std::size_t blanks = static_cast<std::size_t>(std::count(high.begin(), high.end(), ' '));
  std::memcpy(out, high.data() + blanks, kTableDigits - blanks);
  out += kTableDigits - blanks;
  std::uint32_t low;
  std::memcpy(&low, kFourPlaces[value % 10000].data(), kTableDigits);
  // The mask is the same in each byte, so the machine's byte order does not matter.
  low |= 0x10101010u;
  std::memcpy(out, &low, kTableDigits);
  return out + kTableDigits;
}
}  // namespace number_texts

double round_half_even(double value) {
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1;
  // 2.5 has the even floor 2 and stays there, while 3.5 goes to 4. For -2.5 the floor is -3, which
  // is odd, so the result is -2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::int16_t to_int16_saturated(double value) {
  // NaN would pass both range tests below, and casting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  double r = round_half_even(value);
  if (r > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (r < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(r);
}

char* write_template(char* out, std::int64_t value, std::string_view picture) {
  // Digits from the right, with commas when the template has them.
  char buffer[32];
  // The longest number, 19 digits with six commas and a minus sign, takes 26 of the 32 bytes; with
  // "%" it is 27, within kTemplateRoom.
  char* start = buffer + sizeof buffer;
  const bool commas = picture.find(',') != std::string_view::npos;
  // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart does
  // not fit the signed type.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  int digits = 0;
  do {
    if (commas && digits > 0 && digits % 3 == 0) *--start = ',';
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (value < 0) *--start = '-';
  const auto length = static_cast<std::size_t>(buffer + sizeof buffer - start);
  // With "###", 42 becomes " 42" and 1234 becomes "%1234"; a minus sign and commas count as
  // positions too.
  if (length > picture.size()) {
    *out++ = '%';
  } else {
    std::memset(out, ' ', picture.size() - length);
    out += picture.size() - length;
  }
  std::memcpy(out, start, length);
  return out + length;
}

std::string format_template(double value, std::string_view picture) {
  const double r = round_half_even(value);
  // Whole numbers a 64-bit integer holds exactly take the quick way.
  if (std::fabs(r) < 1e18) {
    std::string text(picture.size() + kTemplateRoom, ' ');
    char* end = write_template(text.data(), static_cast<std::int64_t>(r), picture);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
  }
  std::string digits = whole_digits(std::fabs(r));
  if (picture.find(',') != std::string_view::npos) digits = group_thousands(digits);
  std::string text = (r < 0 ? "-" : "") + digits;
  if (text.size() > picture.size()) return "%" + text;
  return std::string(picture.size() - text.size(), ' ') + text;
}

std::string format_free(double value) { return (value < 0 ? "-" : " ") + magnitude_text(std::fabs(value)) + " "; }

std::string format_plain(double value) { return (value < 0 ? "-" : "") + magnitude_text(std::fabs(value)); }

double numeric_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string number;
  bool seen_point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      number += c;
    } else {
      break;
    }
  }
  // A lone sign or point ends here as 0, so from_chars is given at least one digit.
  if (number.find_first_of("0123456789") == std::string::npos) return 0;
  double magnitude = 0;
  auto ec = std::from_chars(number.data(), number.data() + number.size(), magnitude).ec;
  // Only a few hundred digits get here: far too big, or far too small.
  if (ec == std::errc::result_out_of_range)
    magnitude = numeric_value_is_large(number) ? std::numeric_limits<double>::max() : 0;
  return negative ? -magnitude : magnitude;
}

}  // namespace kesto
