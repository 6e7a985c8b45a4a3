#include "shared/mbf.h"

#include <cmath>

namespace kesto {

double mbf_to_double(std::span<const std::uint8_t, 4> bytes) {
  // The MBF exponent is biased by 129 with the point before the hidden bit,
  // which is the IEEE single of exponent byte - 2. Bytes 0-2 give nothing an
  // IEEE normal number can hold, so they read as 0.
  int exponent = bytes[3];
  if (exponent <= 2) return 0.0;
  std::uint32_t mantissa =
      static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16 | static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[0];
  double magnitude = std::ldexp(1.0 + static_cast<double>(mantissa) / 8388608.0, exponent - 129);
  return (bytes[2] & 0x80) ? -magnitude : magnitude;
}

}  // namespace kesto
