// The display on the console, 24 lines at a time, with the more-prompt or a
// status line on the last row. Any key goes on from a more-prompt; PgUp,
// PgDn, Home and End scroll the whole file; q, Q or Esc ends.
#pragma once

#include <string_view>

#include "shared/console/console.h"
#include "viewer/screen_lines.h"

namespace kesto::viewer {

// Returns when the sysop ends the view or the input ends; the last screen
// stays.
void show_display(Console& console, const ScreenLines& lines, std::string_view name);

}  // namespace kesto::viewer
