// The security level handed to the report program on its command line.
#pragma once

#include <optional>
#include <string>

namespace kesto::menu {

// The level as a single-precision number in its shortest decimal text (no
// decimal point for a whole number, at most seven significant digits, never
// an exponent); nullopt when it is not above 0, and the report then gets no
// argument. A level beyond the single-precision range is taken as the
// largest one.
std::optional<std::string> level_argument(double level);

}  // namespace kesto::menu
