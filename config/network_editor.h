// Networks 1-24: the list on rows 19-22 and the editor of their names.
#pragma once

#include <string_view>

#include "shared/console/console.h"
#include "shared/net_names.h"

namespace kesto {

// kestoc's name for network 0.
inline constexpr std::string_view kLocalLabel = " LOCAL  ";

// Six networks a row on rows 19-22: "NN" in brown, the name in green.
void show_network_list(Console& console, const NetNames& names);

// Asks network numbers at row 18 and renames them until Enter or 0.
// false: the input ended.
[[nodiscard]] bool edit_network_names(Console& console, NetNames& names);

}  // namespace kesto
