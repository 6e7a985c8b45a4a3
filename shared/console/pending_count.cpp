#include "shared/console/pending_count.h"

#include <algorithm>

#include "shared/console/console.h"

namespace kesto {

bool PendingCount::start(int row, int col, const CountFormat& format, bool line_end, std::int64_t value,
                         int band_bottom) {
  format_ = &format;
  row_ = row;
  col_ = col;
  line_end_ = line_end;
  band_bottom_ = band_bottom;
  kept_ = 0;
  pending_ = keep_other_width(value);
  return pending_;
}

bool PendingCount::keep_other_width(std::int64_t value) {
  const std::size_t width = width_of(value);
  return width != kWidths && make_latest(width, value);
}

bool PendingCount::keep_all(int row, int col, const CountFormat& format, bool line_end,
                            std::span<const std::int64_t> values) {
  if (!pending_at(row, col, format, line_end) || values.empty()) return false;
  std::int64_t low = values.front(), high = values.front();
  for (std::int64_t value : values) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  if (low < format.bounds.front() || high >= format.bounds.back()) return false;
  // From the last value back: the latest value of each width, and the order
  // in which the widths were last shown. The widths lie between those of the
  // lowest and the highest value.
  const std::size_t widths = width_of(high) - width_of(low) + 1;
  std::array<std::size_t, kWidths> found{};
  std::array<std::int64_t, kWidths> latest{};
  std::size_t found_count = 0;
  for (auto it = values.rbegin(); it != values.rend() && found_count < widths; ++it) {
    const std::size_t width = width_of(*it);
    if (std::find(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(found_count), width) !=
        found.begin() + static_cast<std::ptrdiff_t>(found_count))
      continue;
    latest[found_count] = *it;
    found[found_count++] = width;
  }
  // A width new to the count must fit before anything is kept.
  for (std::size_t i = 0; i < found_count; ++i)
    if (std::find(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(kept_), found[i]) ==
            order_.begin() + static_cast<std::ptrdiff_t>(kept_) &&
        !fits(latest[i]))
      return false;
  // The least recent first, so that the last value's width ends as the latest.
  for (std::size_t i = found_count; i-- > 0;) make_latest(found[i], latest[i]);
  return true;
}

bool PendingCount::make_latest(std::size_t width, std::int64_t value) {
  auto kept_end = order_.begin() + static_cast<std::ptrdiff_t>(kept_);
  auto at = std::find(order_.begin(), kept_end, width);
  if (at == kept_end) {
    if (!fits(value)) return false;
    order_[kept_++] = width;
  } else {
    std::rotate(at, at + 1, kept_end);
  }
  latest_ = width;
  values_[width] = value;
  return true;
}

std::size_t PendingCount::width_of(std::int64_t value) const {
  for (std::size_t i = 0; i < kWidths; ++i)
    if (value >= format_->bounds[i] && value < format_->bounds[i + 1]) return i;
  return kWidths;
}

bool PendingCount::fits(std::int64_t value) const {
  if (row_ < 1 || row_ > kScreenRows || col_ < 1) return false;
  if (line_end_ && row_ == band_bottom_) return false;
  return col_ + static_cast<int>(format_->text(value).size()) <= kScreenCols;
}

}  // namespace kesto
