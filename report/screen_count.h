// A count that changes far more often than a screen can show it (a sort's
// progress, the listing's position): the screen is left as locate(row, col)
// and print(format.text(value)) (print_line with `line_end`) in the current
// colour would leave it, but while the count is shown again and again at the
// same place, only what the screen would keep of it is kept; the console
// holds its text back until a frame is due or any other call writes, reads,
// waits or shows, so a step costs a store.
#pragma once

#include <cstddef>
#include <cstdint>

#include "report/pending_count.h"
#include "shared/console/console.h"

namespace kesto::report {

class ScreenCount final : private HeldWrite {
 public:
  explicit ScreenCount(Console& console) : console_(console) {}
  // What is held back is written, as the console's next call would have.
  ~ScreenCount() {
    if (console_.holds(*this)) write_held();
  }
  ScreenCount(const ScreenCount&) = delete;
  ScreenCount& operator=(const ScreenCount&) = delete;

  void show(int row, int col, const CountFormat& format, std::int64_t value, bool line_end = false) {
    if (!count_.keep(row, col, format, line_end, value)) return start(row, col, format, value, line_end);
    if (--until_frame_check_ == 0) check_frame();
  }
  // A count waits at this place in this format, and any value within its
  // bounds can join it: a caller showing values from its own tight loop may
  // then hand them over reduced to a CountTally, with show_tally.
  bool waits(int row, int col, const CountFormat& format, bool line_end = false) const {
    return count_.takes_any(row, col, format, line_end);
  }
  // As show for each of the tally's values in turn would leave the screen;
  // only while waits.
  void show_tally(const CountTally& tally);

 private:
  void start(int row, int col, const CountFormat& format, std::int64_t value, bool line_end);
  void check_frame();
  void write_held() override;

  Console& console_;
  // Pending only while the console holds it.
  PendingCount count_;
  // Counts left before the backend is asked whether a frame is due.
  std::size_t until_frame_check_ = 0;
};

}  // namespace kesto::report
