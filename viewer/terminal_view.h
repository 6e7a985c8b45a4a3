// The display on the console, 24 lines at a time, with the more-prompt or a
// status line on the last row. Any key goes on from a more-prompt; PgUp,
// PgDn, Home and End scroll the whole file; q, Q or Esc ends.
#pragma once

#include <functional>
#include <string_view>

#include "shared/console/console.h"
#include "viewer/pager.h"
#include "viewer/screen_lines.h"

namespace kesto::viewer {

// Returns when the sysop ends the view or the input ends; the last screen
// stays. `read_more` reads the next piece of the file into `lines` and
// returns false once all of it is in: the view starts at once and reads on
// while it waits for a key, until all of it is in or `lines` is cut. Without
// it, `lines` is the whole file. When `lines` is cut the last row says so.
// One screen of the view: the lines of `view` and the last row for it.
void draw_view(Console& console, const ScreenLines& lines, const View& view, std::string_view name);

void show_display(Console& console, const ScreenLines& lines, std::string_view name,
                  const std::function<bool()>& read_more = {});

}  // namespace kesto::viewer
