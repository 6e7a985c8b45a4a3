// Text a screen backend writes besides the screen itself: the notice of a
// window too small for it, the rows of the last screen kept after the end.
#pragma once

#include <string>
#include <vector>

#include "shared/console/screen_model.h"

namespace kesto {

// The notice shown instead of the screen in a window of `cols` x `rows`,
// broken into lines of at most `cols` at blanks, "\r\n" between them.
std::string small_window_notice(int cols, int rows);

// The rows from the first to the last with text on them, each without its
// trailing blanks (code page 437): on DOS the last screen of a program stays
// when it ends; they are written where the sysop can still read them.
std::vector<std::string> last_screen_rows(const ScreenModel& screen);

}  // namespace kesto
