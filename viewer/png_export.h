// The display as a PNG picture: libansilove draws the suite's own ANSI export
// of it in the PC's 8x16 font and the VGA colours, 640 pixels wide. A
// blinking cell is drawn as it shows between blinks: its character in its
// colour on the dark background.
#pragma once

#include <cstddef>
#include <string>

#include "shared/console/console.h"
#include "shared/files/error.h"
#include "viewer/screen_lines.h"

namespace kesto::viewer {

// Whether this kestov was built with libansilove.
#ifdef KESTO_PNG
inline constexpr bool kPngBuilt = true;
#else
inline constexpr bool kPngBuilt = false;
#endif

inline constexpr int kPictureCellWidth = 8;
inline constexpr int kPictureCellHeight = 16;

// Lines a picture of the whole display holds: 64,000 pixels high, as tall
// as image programs open, and some 40 MB while it is drawn.
inline constexpr std::size_t kMostPictureLines = 4000;

// Every line of `lines` under the one before (a cleared screen goes on below
// the last), as tall as its last line that holds a character.
ErrorOr<std::string> png_of_lines(const ScreenLines& lines);

// The 80x25 screen of `console`, 400 pixels high.
ErrorOr<std::string> png_of_screen(const Console& console);

}  // namespace kesto::viewer
