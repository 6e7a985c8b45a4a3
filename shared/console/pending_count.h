// A count shown at one place faster than a screen can show it: of the values
// shown since its text was last written, only what the screen would still
// show is kept, the latest value of each text width in the order they came.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

// How a count is written: `text` makes its text, and the values of each range
// in `widths` make texts of one width. A value in none of the ranges is
// written at once.
struct CountFormat {
  struct Range {
    double low;
    double high;
  };
  std::string (*text)(double value);
  std::array<Range, 3> widths;
};

class PendingCount {
 public:
  static constexpr std::size_t kWidths = std::tuple_size_v<decltype(CountFormat::widths)>;

  // Keeps `value` when a count at the same place and in the same format is
  // pending and the value's width is one already kept: the common case, a
  // store. Otherwise keep_other decides.
  bool keep(int row, int col, const CountFormat& format, bool line_end, double value) {
    if (pending_ && format_ == &format && row_ == row && col_ == col && line_end_ == line_end) {
      const CountFormat::Range& range = format.widths[current_];
      if (value >= range.low && value <= range.high) {
        values_[current_] = value;
        return true;
      }
      return keep_other_width(value);
    }
    return false;
  }
  // Starts a new pending count with `value`; false when it cannot wait (a
  // text that wraps, a line end that scrolls the band, a width of no range).
  bool start(int row, int col, const CountFormat& format, bool line_end, double value, int band_bottom);

  bool pending() const { return pending_; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool line_end() const { return line_end_; }
  // The texts to write, in order, and then clear().
  template <class Write>
  void write_each(Write&& write) const {
    for (std::size_t i = 0; i < kept_; ++i) write(format_->text(values_[order_[i]]));
  }
  void clear() { pending_ = false; }

 private:
  bool keep_other_width(double value);
  // The range of `value` in the format; kWidths when none.
  std::size_t width_of(double value) const;
  // Its text stays within the row and the line end does not scroll.
  bool fits(double value) const;

  bool pending_ = false;
  const CountFormat* format_ = nullptr;
  int row_ = 0, col_ = 0;
  bool line_end_ = false;
  int band_bottom_ = 0;
  std::size_t current_ = 0;
  std::array<double, kWidths> values_{};
  // Ranges kept, the least recently shown first.
  std::array<std::size_t, kWidths> order_{};
  std::size_t kept_ = 0;
};

}  // namespace kesto
