// What a display file shows: the lines of cells a caller's 80-column screen
// gets, the more-prompts that stop it, and where the screen was cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shared/console/console.h"

namespace kesto::viewer {

inline constexpr int kLineWidth = kScreenCols;

// Lines the view keeps: more than any menu has (kestor writes some 135,000
// for a board of 65,535 conferences), few enough that memory stays bounded
// whatever the input (a device that never ends, a file of empty lines).
inline constexpr std::size_t kMostViewLines = 200'000;

struct MorePrompt {
  std::size_t line = 0;    // the line the cursor was on
  int column = 0;          // cells of that line written before the prompt
  bool automatic = false;  // a full screen, not a @MORE@
  friend bool operator==(const MorePrompt&, const MorePrompt&) = default;
};

// Takes the display line by line, in order.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // A finished line of at most kLineWidth cells; `after_clear` when it starts
  // at the top of a cleared screen.
  virtual void line(std::span<const Cell> cells, bool after_clear) = 0;
  virtual void prompt(const MorePrompt& /*prompt*/) {}
};

// The display kept in memory, for the terminal view and the tests: its
// first `most_lines` lines and their more-prompts. An empty line costs a few
// bytes.
class ScreenLines : public LineSink {
 public:
  explicit ScreenLines(std::size_t most_lines = kMostViewLines) : most_lines_(most_lines) {}

  void line(std::span<const Cell> cells, bool after_clear) override;
  void prompt(const MorePrompt& prompt) override;
  // A line came after the last one kept: the rest of the display is not
  // shown, and nothing more need be read.
  bool cut() const { return cut_; }

  std::size_t size() const { return starts_.size(); }
  std::span<const Cell> cells(std::size_t line) const;
  bool after_clear(std::size_t line) const { return after_clear_[line]; }
  // The first line of the screen that `line` is on: the last clear at or
  // before it, or 0.
  std::size_t screen_start(std::size_t line) const;
  const std::vector<MorePrompt>& prompts() const { return prompts_; }

 private:
  std::size_t most_lines_;
  bool cut_ = false;
  std::vector<Cell> cells_;
  std::vector<std::uint32_t> starts_;  // where each line's cells begin
  std::vector<bool> after_clear_;
  std::vector<std::size_t> clears_;  // lines with after_clear, ascending
  std::vector<MorePrompt> prompts_;
};

}  // namespace kesto::viewer
