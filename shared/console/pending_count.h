// A count shown at one place faster than a screen can show it: of the values
// shown since its text was last written, only what the screen would still
// show is kept, the latest value of each text width in the order they came.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kesto {

// How a count (a whole number) is written: `text` makes its text, and the
// values from bounds[i] to below bounds[i + 1] make texts of one width each.
// A value outside bounds.front() .. bounds.back() is written at once.
struct CountFormat {
  std::string (*text)(std::int64_t value);
  std::array<std::int64_t, 4> bounds;
};

class PendingCount {
 public:
  static constexpr std::size_t kWidths = std::tuple_size_v<decltype(CountFormat::bounds)> - 1;

  // Keeps `value` when a count at the same place in the same format is
  // pending: a store when its width is the latest one's.
  bool keep(int row, int col, const CountFormat& format, bool line_end, std::int64_t value) {
    if (!pending_at(row, col, format, line_end)) return false;
    if (value >= format.bounds[latest_] && value < format.bounds[latest_ + 1]) {
      values_[latest_] = value;
      return true;
    }
    return keep_other_width(value);
  }
  // keep for each value in turn; false (nothing kept) when one of them could
  // not be kept.
  bool keep_all(int row, int col, const CountFormat& format, bool line_end, std::span<const std::int64_t> values);
  // Starts a new pending count with `value`; false when it cannot wait (a
  // text that wraps, a line end that scrolls the band, a value outside the
  // bounds).
  bool start(int row, int col, const CountFormat& format, bool line_end, std::int64_t value, int band_bottom);

  bool pending() const { return pending_; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool line_end() const { return line_end_; }
  // Calls write(text) for the texts to write, in order.
  template <class Write>
  void write_each(Write&& write) const {
    for (std::size_t i = 0; i < kept_; ++i) write(format_->text(values_[order_[i]]));
  }
  void clear() { pending_ = false; }

 private:
  bool pending_at(int row, int col, const CountFormat& format, bool line_end) const {
    return pending_ && format_ == &format && row_ == row && col_ == col && line_end_ == line_end;
  }
  bool keep_other_width(std::int64_t value);
  // The width of `value`; kWidths when outside the bounds.
  std::size_t width_of(std::int64_t value) const;
  // Makes `width` the latest; false when it is new and does not fit.
  bool make_latest(std::size_t width, std::int64_t value);
  // A text of this value stays within its row and its line end does not scroll.
  bool fits(std::int64_t value) const;

  bool pending_ = false;
  const CountFormat* format_ = nullptr;
  int row_ = 0, col_ = 0;
  bool line_end_ = false;
  int band_bottom_ = 0;
  std::size_t latest_ = 0;
  std::array<std::int64_t, kWidths> values_{};
  // Widths kept, the least recently shown first.
  std::array<std::size_t, kWidths> order_{};
  std::size_t kept_ = 0;
};

}  // namespace kesto
