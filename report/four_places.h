// Record numbers and listing positions on the screen, through "####", as
// counts that change faster than the screen shows them.
#pragma once

#include <string>

#include "shared/console/pending_count.h"
#include "shared/number_format.h"

namespace kesto::report {

inline std::string four_places(double value) { return format_template(value, "####"); }
// Up to 9999 four wide; then "%" and five or six digits.
inline constexpr CountFormat kFourPlaceCount{four_places, {{{-999, 9999}, {10000, 99999}, {100000, 999999}}}};

}  // namespace kesto::report
