#include "shared/console/pending_count.h"

#include <algorithm>

#include "shared/console/console.h"

namespace kesto {

bool PendingCount::start(int row, int col, const CountFormat& format, bool line_end, double value,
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

bool PendingCount::keep_other_width(double value) {
  const std::size_t width = width_of(value);
  if (width == kWidths) return false;
  auto kept_end = order_.begin() + static_cast<std::ptrdiff_t>(kept_);
  auto at = std::find(order_.begin(), kept_end, width);
  if (at == kept_end) {
    if (!fits(value)) return false;
    order_[kept_++] = width;
  } else {
    std::rotate(at, at + 1, kept_end);  // now the latest
  }
  current_ = width;
  values_[width] = value;
  return true;
}

std::size_t PendingCount::width_of(double value) const {
  for (std::size_t i = 0; i < kWidths; ++i)
    if (value >= format_->widths[i].low && value <= format_->widths[i].high) return i;
  return kWidths;
}

bool PendingCount::fits(double value) const {
  if (row_ < 1 || row_ > kScreenRows || col_ < 1) return false;
  if (line_end_ && row_ == band_bottom_) return false;
  return col_ + static_cast<int>(format_->text(value).size()) <= kScreenCols;
}

}  // namespace kesto
