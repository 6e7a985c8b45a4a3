// A count shown from a tight loop (a sort's comparisons): each value is only
// stored, through a cursor the loop keeps in its own variables (so that it
// can stay in registers), and the screen count is handed a chunk at a time,
// reduced to what the screen keeps of it while the count is held back, value
// by value otherwise. The screen and its frames end as ScreenCount::show for
// every value would leave them. The format is a constant, so that its
// bounds are too.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "report/pending_count.h"
#include "report/screen_count.h"

namespace kesto::report {

template <const CountFormat& kFormat>
class TalliedCount {
 public:
  // Every value shown lies from `least` to `most`; each is shown as
  // count.show with `line_end` shows it.
  TalliedCount(ScreenCount& count, int row, int col, std::int64_t least, std::int64_t most, bool line_end = false)
      : count_(count),
        row_(row),
        col_(col),
        line_end_(line_end),
        reducible_(CountTally::within_bounds(kFormat, least) && CountTally::within_bounds(kFormat, most)) {
    if (!reducible_) return;
    for (std::size_t w = CountTally::width_of(kFormat, least); w <= CountTally::width_of(kFormat, most); ++w) {
      text_size_[w] = kFormat.text(kFormat.bounds[w]).size();
      widest_ = std::max(widest_, text_size_[w]);
    }
  }
  TalliedCount(const TalliedCount&) = delete;
  TalliedCount& operator=(const TalliedCount&) = delete;

  // Where the next value goes, and where the chunk ends.
  struct Cursor {
    std::int64_t* next;
    std::int64_t* stop;
  };
  Cursor start() { return {values_.data(), values_.data() + until_}; }
  void show(Cursor& at, std::int64_t value) {
    *at.next++ = value;
    if (at.next == at.stop) [[unlikely]]
      at = hand_over(at.next);
  }
  // Hands over the values shown since the last chunk; the cursor is done.
  void finish(Cursor at) { (void)hand_over(at.next); }

 private:
  static constexpr std::size_t kChunk = 256;

  // Out of the loop's way: a call once a chunk.
  [[gnu::noinline]] Cursor hand_over(const std::int64_t* end) {
    const auto filled = static_cast<std::size_t>(end - values_.data());
    if (waits_) {
      count_.show_tally(latest_of_chunk(filled));
    } else {
      for (std::size_t i = 0; i < filled; ++i) count_.show(row_, col_, kFormat, values_[i], line_end_);
    }
    waits_ = reducible_ && count_.waits(row_, col_, kFormat, line_end_);
    until_ = waits_ ? kChunk : 1;
    return start();
  }
  // From the last value back: the latest of each width, until a value whose
  // text is as wide as any, which covers all before it.
  CountTally latest_of_chunk(std::size_t filled) const {
    CountTally tally;
    for (std::size_t i = filled; i-- > 0;) {
      const std::size_t width = CountTally::width_of(kFormat, values_[i]);
      if (!tally.has(width)) tally.add(width, values_[i], i + 1);
      if (text_size_[width] == widest_) break;
    }
    return tally;
  }

  ScreenCount& count_;
  const int row_, col_;
  const bool line_end_;
  // The values stay within the bounds, so a chunk can be reduced.
  const bool reducible_;
  std::array<std::size_t, kCountWidths> text_size_{};
  std::size_t widest_ = 0;
  std::array<std::int64_t, kChunk> values_;
  std::size_t until_ = 1;
  bool waits_ = false;
};

}  // namespace kesto::report
