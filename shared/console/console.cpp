#include "shared/console/console.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "shared/console/console_backend.h"
#include "shared/console/outcome_channel.h"

namespace kesto {

struct Console::Screen : ScreenModel {};

namespace {

constexpr std::size_t kMaxLineLength = 255;
// Often enough that a frame is never late by more than a few microseconds of
// counting, seldom enough that asking costs nothing.
constexpr std::size_t kCountsPerFrameCheck = 64;

// Scrolls the band up one row; the new last row is blank in the current
// colour and the cursor stays on it, at column 1.
void scroll_band(ScreenModel& s, ConsoleBackend& backend) {
  backend.before_scroll();
  auto top = s.cells.begin() + (s.band_top - 1) * kScreenCols;
  auto bottom = s.cells.begin() + (s.band_bottom - 1) * kScreenCols;
  std::copy(top + kScreenCols, bottom + kScreenCols, top);
  std::fill_n(bottom, kScreenCols, Cell{' ', s.fg, s.bg});
  s.scroll_pending = false;
  s.row = s.band_bottom;
  s.col = 1;
  backend.scrolled();
}

void reset_flow(ScreenModel& s) { s.scroll_pending = s.wrapped = s.reached_by_line_end = false; }

void place_cursor(ScreenModel& s, int row, int col) {
  s.row = std::clamp(row, 1, kScreenRows);
  s.col = std::clamp(col, 1, kScreenCols);
  reset_flow(s);
}

void write_text(ScreenModel& s, ConsoleBackend& backend, std::string_view text) {
  for (char byte : text) {
    if (s.wrapped) backend.continued(s.wrapped_row);
    if (s.scroll_pending) scroll_band(s, backend);
    s.at(s.row, s.col) = Cell{static_cast<std::uint8_t>(byte), s.fg, s.bg};
    s.wrapped = false;
    if (s.col < kScreenCols) {
      ++s.col;
      continue;
    }
    // Column 80 written: on to the next row.
    backend.changed(s.row);
    s.wrapped = true;
    s.wrapped_row = s.row;
    s.col = 1;
    s.reached_by_line_end = false;
    if (s.row == s.band_bottom)
      s.scroll_pending = true;
    else if (s.row < kScreenRows)
      ++s.row;
  }
  if (!text.empty() && !s.wrapped) backend.changed(s.row);
}

// The line end after a text: the cursor to column 1 of the next row.
void end_line(ScreenModel& s, ConsoleBackend& backend) {
  if (s.wrapped) {
    // The text filled its row: the cursor is already on the next one.
    backend.line_end(s.wrapped_row, s.reached_by_line_end);
    s.wrapped = false;
    if (s.scroll_pending) scroll_band(s, backend);
  } else {
    backend.line_end(s.row, s.reached_by_line_end);
    s.col = 1;
    if (s.row == s.band_bottom)
      scroll_band(s, backend);
    else if (s.row < kScreenRows)
      ++s.row;
  }
  s.reached_by_line_end = true;
}

// A number as a BASIC INPUT statement takes it: sign, digits, point, exponent.
std::optional<double> parse_number(std::string_view text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  auto last = text.find_last_not_of(' ');
  std::string s(text.substr(first, last - first + 1));
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    s[i] = 'E';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double value = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;  // overflow: asked again
  return value;
}

}  // namespace

Console::Console(std::unique_ptr<ConsoleBackend> backend)
    : screen_(std::make_unique<Screen>()), backend_(std::move(backend)) {
  backend_->attach(*screen_);
}

Console::~Console() {
  settle_count();
  backend_->present();
  // The terminal is given back (and shows the line) before the starter hears it.
  backend_.reset();
  if (!outcome_.empty()) send_outcome(outcome_);
}

void Console::clear_screen() {
  settle_count();
  backend_->before_clear();
  Cell blank{' ', screen_->fg, screen_->bg};
  screen_->cells.fill(blank);
  screen_->row = screen_->band_top;
  screen_->col = 1;
  reset_flow(*screen_);
  backend_->cleared(1, kScreenRows);
}

void Console::clear_band() {
  settle_count();
  backend_->before_clear();
  Cell blank{' ', screen_->fg, screen_->bg};
  for (int r = screen_->band_top; r <= screen_->band_bottom; ++r) {
    std::fill_n(&screen_->at(r, 1), kScreenCols, blank);
  }
  screen_->row = screen_->band_top;
  screen_->col = 1;
  reset_flow(*screen_);
  backend_->cleared(screen_->band_top, screen_->band_bottom);
}

void Console::set_band(int top_row, int bottom_row) {
  settle_count();
  top_row = std::clamp(top_row, 1, kScreenRows);
  bottom_row = std::clamp(bottom_row, 1, kScreenRows);
  if (top_row > bottom_row) std::swap(top_row, bottom_row);
  screen_->band_top = top_row;
  screen_->band_bottom = bottom_row;
  screen_->scroll_pending = false;
}

void Console::locate(int row, int col) {
  settle_count();
  place_cursor(*screen_, row, col);
}

int Console::row() const {
  settle_count();
  return screen_->row;
}

int Console::col() const {
  settle_count();
  return screen_->col;
}

void Console::show_cursor(bool visible) {
  settle_count();
  if (screen_->cursor_visible == visible) return;
  screen_->cursor_visible = visible;
  backend_->cursor_changed();
}

void Console::set_color(int fg, int bg) {
  const auto new_fg = static_cast<std::uint8_t>(std::clamp(fg, 0, 31));
  const auto new_bg = static_cast<std::uint8_t>(bg & 7);
  // A pending count is shown in the colour it was given in.
  if (new_fg != screen_->fg || new_bg != screen_->bg) settle_count();
  screen_->fg = new_fg;
  screen_->bg = new_bg;
}

Color Console::color() const { return Color{screen_->fg, screen_->bg}; }

void Console::put(int row, int col, Color color, std::string_view text) {
  set_color(color);
  locate(row, col);
  print(text);
}

void Console::fill(int row, int col, int count, Color color, std::uint8_t ch) {
  settle_count();
  if (row < 1 || row > kScreenRows) return;
  const Cell cell{ch, static_cast<std::uint8_t>(std::min<int>(color.fg, 31)), static_cast<std::uint8_t>(color.bg & 7)};
  for (int c = std::max(col, 1); c < col + count && c <= kScreenCols; ++c) screen_->at(row, c) = cell;
  backend_->changed(row);
}

const Cell& Console::cell(int row, int col) const {
  settle_count();
  return screen_->at(std::clamp(row, 1, kScreenRows), std::clamp(col, 1, kScreenCols));
}

void Console::print(std::string_view text) {
  settle_count();
  write_text(*screen_, *backend_, text);
}

void Console::print_line(std::string_view text) {
  settle_count();
  write_text(*screen_, *backend_, text);
  end_line(*screen_, *backend_);
}

void Console::show_tally(const CountTally& tally) {
  count_.keep_tally(tally);
  if (until_frame_check_ <= tally.count()) {
    check_count_frame();
  } else {
    until_frame_check_ -= tally.count();
  }
}

void Console::start_count(int row, int col, const CountFormat& format, std::int64_t value, bool line_end) {
  settle_count();
  until_frame_check_ = kCountsPerFrameCheck;
  if (count_.start(row, col, format, line_end, value, screen_->band_bottom) && !backend_->frame_due()) return;
  count_.clear();
  place_cursor(*screen_, row, col);
  write_text(*screen_, *backend_, format.text(value));
  if (line_end) end_line(*screen_, *backend_);
}

void Console::check_count_frame() {
  until_frame_check_ = kCountsPerFrameCheck;
  if (backend_->frame_due()) write_count();
}

void Console::write_count() const {
  count_.write_each([&](const std::string& text) {
    place_cursor(*screen_, count_.row(), count_.col());
    write_text(*screen_, *backend_, text);
    if (count_.line_end()) end_line(*screen_, *backend_);
  });
  count_.clear();
}

std::optional<Key> Console::poll_key() {
  settle_count();
  return backend_->poll_key();
}

std::optional<Key> Console::wait_key() {
  settle_count();
  backend_->present();
  return backend_->wait_key();
}

std::optional<std::string> Console::input_line() {
  settle_count();
  ScreenModel& s = *screen_;
  bool was_visible = s.cursor_visible;
  show_cursor(true);
  std::string line;
  // Where each echoed character went, so Backspace can blank it.
  std::vector<std::pair<int, int>> echoed;
  std::optional<std::string> result;
  // One wait for the whole line: the backend shows each echo as it waits.
  backend_->present();
  while (true) {
    auto key = backend_->wait_key();
    if (!key) break;
    if (key->is_extended()) continue;
    if (key->code == keys::kEnter) {
      print_line();
      result = line;
      break;
    }
    if (key->code == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      auto [r, c] = echoed.back();
      echoed.pop_back();
      locate(r, c);
      print(" ");
      locate(r, c);
      continue;
    }
    if (key->code < 32 || line.size() >= kMaxLineLength) continue;
    echoed.emplace_back(s.row, s.col);
    line += static_cast<char>(key->code);
    print(std::string_view(&line.back(), 1));
  }
  show_cursor(was_visible);
  return result;
}

std::optional<double> Console::input_number(std::string_view prompt) {
  while (true) {
    print(prompt);
    auto line = input_line();
    if (!line) return std::nullopt;
    if (auto number = parse_number(*line)) return number;
    print_line("Redo from start");
  }
}

bool Console::wait_seconds(double seconds) {
  settle_count();
  backend_->present();
  return backend_->wait_seconds(seconds);
}

LocalDateTime Console::now() { return backend_->now(); }

void Console::tone(double hertz, double ticks) {
  settle_count();
  backend_->tone(hertz, ticks);
}

void Console::bell() {
  settle_count();
  backend_->bell();
}

void Console::present() {
  settle_count();
  backend_->present();
}

void Console::suspend() {
  settle_count();
  backend_->suspend();
}

void Console::resume() { backend_->resume(); }
void Console::set_outcome(std::string line) {
  backend_->set_outcome(line);
  outcome_ = std::move(line);
}

LocalDateTime local_now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace kesto
