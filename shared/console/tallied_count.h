// A count shown from a tight loop (a sort's comparisons): while the console
// holds the count back, each value is only gathered in a tally, and the
// console is handed the tally a chunk at a time; otherwise each value goes to
// show_count. The screen and its frames end as show_count for every value
// would leave them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shared/console/console.h"
#include "shared/console/pending_count.h"

namespace kesto {

class TalliedCount {
 public:
  TalliedCount(Console& console, int row, int col, const CountFormat& format)
      : console_(console), row_(row), col_(col), format_(format), tally_(format) {}
  TalliedCount(const TalliedCount&) = delete;
  TalliedCount& operator=(const TalliedCount&) = delete;
  ~TalliedCount() { hand_over(); }

  void show(std::int64_t value) {
    // One counter for the whole step: it ends the chunk, and it is 1 while
    // the console does not hold the count back, so that each value then goes
    // on its own.
    if (--left_ != 0 && tally_.within_bounds(value))
      tally_.add(value, kChunk - left_);
    else
      show_alone(value);
  }

 private:
  static constexpr std::size_t kChunk = 256;

  void show_alone(std::int64_t value) {
    hand_over();
    console_.show_count(row_, col_, format_, value);
    left_ = console_.count_waits(row_, col_, format_) ? kChunk : 1;
  }
  void hand_over() {
    if (tally_.count() == 0) return;
    console_.show_tally(tally_);
    tally_.clear();
  }

  Console& console_;
  const int row_, col_;
  const CountFormat& format_;
  CountTally tally_;
  std::size_t left_ = 1;
};

}  // namespace kesto
