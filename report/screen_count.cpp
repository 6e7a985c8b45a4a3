#include "report/screen_count.h"

#include "shared/console/console_backend.h"

namespace kesto::report {
namespace {

// Often enough that a frame is never late by more than a few microseconds of
// counting, seldom enough that asking costs nothing.
constexpr std::size_t kCountsPerFrameCheck = 64;

}  // namespace

void ScreenCount::show_tally(const CountTally& tally) {
  count_.keep_tally(tally);
  if (until_frame_check_ <= tally.count()) {
    check_frame();
  } else {
    until_frame_check_ -= tally.count();
  }
}

void ScreenCount::start(int row, int col, const CountFormat& format, std::int64_t value, bool line_end) {
  if (console_.holds(*this)) write_held();
  until_frame_check_ = kCountsPerFrameCheck;
  // band_bottom does any other held write first.
  if (count_.start(row, col, format, line_end, value, console_.band_bottom()) && !console_.backend().frame_due()) {
    console_.hold(*this);
    return;
  }
  count_.clear();
  console_.locate(row, col);
  console_.print(format.text(value));
  if (line_end) console_.print_line();
}

void ScreenCount::check_frame() {
  until_frame_check_ = kCountsPerFrameCheck;
  if (console_.backend().frame_due()) write_held();
}

void ScreenCount::write_held() {
  console_.let_go(*this);
  count_.write_each([&](const std::string& text) {
    console_.locate(count_.row(), count_.col());
    console_.print(text);
    if (count_.line_end()) console_.print_line();
  });
  count_.clear();
}

}  // namespace kesto::report
