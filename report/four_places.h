// Record numbers and listing positions on the screen, through "####", as
// counts that change faster than the screen shows them.
#pragma once

#include <string>

#include "report/pending_count.h"
#include "shared/number_format.h"

namespace kesto::report {

inline std::string four_places(std::int64_t value) { return format_template(static_cast<double>(value), "####"); }
// Four wide up to 9999, then "%" and five or six digits.
inline constexpr CountFormat kFourPlaceCount{four_places, {-999, 10000, 100000, 1000000}};

}  // namespace kesto::report
