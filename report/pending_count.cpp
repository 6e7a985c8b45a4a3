/*
 * Decides which values of a fast-changing count must still be written. start fixes the place and
 * format, later values go through make_latest, and order_ holds the widths kept so that write_each
 * replays them oldest first.
 */
#include "report/pending_count.h"

#include <algorithm>

#include "shared/console/console.h"

namespace kesto::report {

bool PendingCount::start(int row, int col, const CountFormat& format, bool line_end, std::int64_t value,
                         int band_bottom) {
  // Only the address is stored, so the format must outlive the pending count.
  format_ = &format;
  row_ = row;
  col_ = col;
  line_end_ = line_end;
  band_bottom_ = band_bottom;
  kept_ = 0;
  every_width_fits_.reset();
  pending_ = keep_other_width(value);
  return pending_;
}

bool PendingCount::keep_other_width(std::int64_t value) {
  const std::size_t width = width_of(value);
  return width != kWidths && make_latest(width, value);
}

bool PendingCount::takes_any(int row, int col, const CountFormat& format, bool line_end) const {
  if (!pending_at(row, col, format, line_end)) return false;
  // Found once for each count, when first asked.
  if (!every_width_fits_) {
    every_width_fits_ = true;
    // Texts of one width are equally long, so the lowest value of each stands for all.
    for (std::size_t w = 0; w < kWidths; ++w) *every_width_fits_ = *every_width_fits_ && fits(format.bounds[w]);
  }
  return *every_width_fits_;
}

void PendingCount::keep_tally(const CountTally& tally) {
  tally.each_latest([&](std::size_t width, std::int64_t value) { make_latest(width, value); });
}

bool PendingCount::make_latest(std::size_t width, std::int64_t value) {
  auto kept_end = order_.begin() + static_cast<std::ptrdiff_t>(kept_);
  auto at = std::find(order_.begin(), kept_end, width);
  if (at == kept_end) {
    if (!fits(value)) return false;
    order_[kept_++] = width;
  } else {
    // A width already kept has fitted before and only moves to the end: 0, 1, 2 becomes 1, 2, 0
    // when 0 comes again.
    std::rotate(at, at + 1, kept_end);
  }
  latest_ = width;
  values_[width] = value;
  return true;
}

std::size_t PendingCount::width_of(std::int64_t value) const {
  return CountTally::within_bounds(*format_, value) ? CountTally::width_of(*format_, value) : kWidths;
}

bool PendingCount::fits(std::int64_t value) const {
  if (row_ < 1 || row_ > kScreenRows || col_ < 1) return false;
  if (line_end_ && row_ == band_bottom_) return false;
  // The sum is one past the text's last column, so the last screen column stays free.
  return col_ + static_cast<int>(format_->text(value).size()) <= kScreenCols;
}

}  // namespace kesto::report
