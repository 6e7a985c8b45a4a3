// The one screen of kestoc: every setting at its fixed place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/config_record.h"
#include "shared/console/console.h"
#include "shared/net_names.h"

namespace kesto {

// Clears the screen in light grey on black and draws every label and value.
void draw_screen(Console& console, const ConfigRecord& config, const NetNames& names);

// How a value stands on the screen.
std::string flag_text(std::uint8_t flag);
std::string lines_per_screen_text(const ConfigRecord& config);  // two columns
std::string sort_order_text(const ConfigRecord& config);        // one digit

}  // namespace kesto
