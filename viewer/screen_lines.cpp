/*
 * Keeps the display in flat vectors: the cells of all lines end to end, with an index of where
 * each begins.
 */
#include "viewer/screen_lines.h"

#include <algorithm>

namespace kesto::viewer {

void ScreenLines::line(std::span<const Cell> cells, bool after_clear) {
  if (size() == most_lines_) {
    cut_ = true;
    return;
  }
  if (after_clear) clears_.push_back(size());
  starts_.push_back(static_cast<std::uint32_t>(cells_.size()));
  after_clear_.push_back(after_clear);
  cells_.insert(cells_.end(), cells.begin(), cells.end());
}

void ScreenLines::prompt(const MorePrompt& prompt) {
  // A prompt past the last line kept would stop before nothing.
  if (prompt.line < most_lines_) prompts_.push_back(prompt);
}

std::span<const Cell> ScreenLines::cells(std::size_t line) const {
  // The last line has no successor to mark its end, so it runs to the end of cells_.
  std::size_t end = line + 1 < size() ? starts_[line + 1] : cells_.size();
  return std::span<const Cell>(cells_).subspan(starts_[line], end - starts_[line]);
}

std::size_t ScreenLines::screen_start(std::size_t line) const {
  auto after = std::upper_bound(clears_.begin(), clears_.end(), line);
  return after == clears_.begin() ? 0 : *(after - 1);
}

}  // namespace kesto::viewer
