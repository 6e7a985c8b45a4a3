// A count shown at one place faster than a screen can show it: of the values
// shown since its text was last written, only what the screen would still
// show is kept, the latest value of each text width in the order they came.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kesto::report {

// How a count (a whole number) is written: `text` makes its text, and the
// values from bounds[i] to below bounds[i + 1] make texts of one width each.
// A value outside bounds.front() .. bounds.back() is written at once.
struct CountFormat {
  std::string (*text)(std::int64_t value);
  std::array<std::int64_t, 4> bounds;
};

// Text widths a count format has.
inline constexpr std::size_t kCountWidths = std::tuple_size_v<decltype(CountFormat::bounds)> - 1;

// Values of one format shown at one place, reduced to what the screen keeps
// of them: the latest of each text width, in the order they came.
class CountTally {
 public:
  static constexpr bool within_bounds(const CountFormat& format, std::int64_t value) {
    return value >= format.bounds.front() && value < format.bounds.back();
  }
  // The text width (0 the narrowest) of a value within the bounds.
  static constexpr std::size_t width_of(const CountFormat& format, std::int64_t value) {
    std::size_t width = 0;
    for (std::size_t k = 1; k < kCountWidths; ++k) width += value >= format.bounds[k] ? 1 : 0;
    return width;
  }
  // The nth value (from 1) since the tally was cleared, of that width.
  void add(std::size_t width, std::int64_t value, std::size_t nth) {
    latest_[width] = value;
    last_seen_[width] = nth;
  }
  bool has(std::size_t width) const { return last_seen_[width] != 0; }
  // The values added: the nth of the latest.
  std::size_t count() const { return *std::max_element(last_seen_.begin(), last_seen_.end()); }
  // Calls keep(width, value) for each width's latest value, the least recent
  // first.
  template <class Keep>
  void each_latest(Keep&& keep) const {
    std::array<std::size_t, kCountWidths> widths{};
    std::size_t seen = 0;
    for (std::size_t w = 0; w < kCountWidths; ++w)
      if (last_seen_[w] != 0) widths[seen++] = w;
    // An insertion sort of at most three.
    for (std::size_t i = 1; i < seen; ++i)
      for (std::size_t j = i; j > 0 && last_seen_[widths[j - 1]] > last_seen_[widths[j]]; --j)
        std::swap(widths[j - 1], widths[j]);
    for (std::size_t i = 0; i < seen; ++i) keep(widths[i], latest_[widths[i]]);
  }

 private:
  std::array<std::int64_t, kCountWidths> latest_{};
  // The nth of each width's latest value; 0 for none.
  std::array<std::size_t, kCountWidths> last_seen_{};
};

class PendingCount {
 public:
  static constexpr std::size_t kWidths = kCountWidths;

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
  // The count at this place in this format is pending and any value within
  // its bounds can be kept.
  bool takes_any(int row, int col, const CountFormat& format, bool line_end) const;
  // keep for each value the tally gathered, in turn; only when takes_any.
  void keep_tally(const CountTally& tally);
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
  // Any value within the bounds can be kept: its text stays within the row.
  mutable std::optional<bool> every_width_fits_;
  std::size_t latest_ = 0;
  std::array<std::int64_t, kWidths> values_{};
  // Widths kept, the least recently shown first.
  std::array<std::size_t, kWidths> order_{};
  std::size_t kept_ = 0;
};

}  // namespace kesto::report
