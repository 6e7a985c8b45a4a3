// Which lines of the display the 80x25 view shows: a caller's screen at each
// more-prompt, or any 24 lines of the file when scrolled. A cleared screen
// ends a view: lines before a clear are never shown above lines after it.
#pragma once

#include <cstddef>
#include <optional>

#include "viewer/screen_lines.h"

namespace kesto::viewer {

// Rows of display lines; the last row holds the prompt or status line.
inline constexpr int kViewRows = kScreenRows - 1;

struct View {
  std::size_t top = 0;                // first line shown, on row 1
  std::size_t end = 0;                // one past the last line shown
  std::optional<std::size_t> prompt;  // the more-prompt it stops at
  friend bool operator==(const View&, const View&) = default;
};

class Pager {
 public:
  explicit Pager(const ScreenLines& lines) : lines_(lines) {}

  // Where the display starts: its first more-prompt, or its end.
  View first() const;
  // On to the next more-prompt after what `view` shows; the end after the last.
  View go_on(const View& view) const;
  View page_down(const View& view) const;
  View page_up(const View& view) const;
  View home() const { return from(0); }
  View end() const;
  bool at_end(const View& view) const;

 private:
  View at_prompt(std::size_t prompt) const;
  // Up to kViewRows lines from `top`, stopping at a clear.
  View from(std::size_t top) const;

  const ScreenLines& lines_;
};

}  // namespace kesto::viewer
