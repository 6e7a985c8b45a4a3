// Microsoft Binary Format single precision (the message count of a PCBoard
// message base).
#pragma once

#include <cstdint>
#include <span>

namespace kesto {

// Bytes in file order: mantissa low, mid, sign + mantissa high, exponent.
// An exponent byte of 0, 1 or 2 gives 0.
double mbf_to_double(std::span<const std::uint8_t, 4> bytes);

}  // namespace kesto
