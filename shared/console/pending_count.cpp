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
  // One pass, without branches to mispredict: where each width was last shown,
  // and whether a value lies outside the bounds.
  const auto& bounds = format.bounds;
  const auto low = static_cast<std::uint64_t>(bounds.front());
  const auto span = static_cast<std::uint64_t>(bounds.back()) - low;
  std::array<std::size_t, kWidths> last_at{};
  std::array<bool, kWidths> shown{};
  bool outside = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t value = values[i];
    outside |= static_cast<std::uint64_t>(value) - low >= span;
    std::size_t width = 0;
    for (std::size_t k = 1; k < kWidths; ++k) width += value >= bounds[k] ? 1 : 0;
    last_at[width] = i;
    shown[width] = true;
  }
  if (outside) return false;
  std::array<std::size_t, kWidths> widths{};
  std::size_t count = 0;
  for (std::size_t w = 0; w < kWidths; ++w)
    if (shown[w]) widths[count++] = w;
  // In the order they were last shown (an insertion sort of at most three).
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = i; j > 0 && last_at[widths[j - 1]] > last_at[widths[j]]; --j)
      std::swap(widths[j - 1], widths[j]);
  // A width new to the count must fit before anything is kept.
  auto kept_end = order_.begin() + static_cast<std::ptrdiff_t>(kept_);
  for (std::size_t i = 0; i < count; ++i)
    if (std::find(order_.begin(), kept_end, widths[i]) == kept_end && !fits(values[last_at[widths[i]]])) return false;
  // The least recent first, so that the last value's width ends as the latest.
  for (std::size_t i = 0; i < count; ++i) make_latest(widths[i], values[last_at[widths[i]]]);
  return true;
}

bool PendingCount::make_latest(std::size_t width, std::int64_t value) {
  auto kept_end = order_.begin() + static_cast<std::ptrdiff_t>(kept_);
  auto at = std::find(order_.begin(), kept_end, width);
  if (at == kept_end) {
    if (!fits(value)) return false;
    order_[kept_++] = width;
  } else {
    // A width already kept fitted when it was added, so it only moves to the end: with 0, 1, 2
    // kept, a new value of width 0 gives 1, 2, 0.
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
  // Column 80 must stay free: three characters at column 77 pass (80), at 78 they do not (81).
  return col_ + static_cast<int>(format_->text(value).size()) <= kScreenCols;
}

}  // namespace kesto
