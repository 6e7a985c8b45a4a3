// How a colour the records store shows on the screen.
#pragma once

#include "shared/color_value.h"
#include "shared/console/color.h"

namespace kesto {

// Black on black shows as light grey on black; the console keeps foregrounds
// to 0-31 and backgrounds to 0-7.
Color shown_color(ColorValue v);

}  // namespace kesto
