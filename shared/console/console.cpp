/*
 * Keeps the 80x25 screen as cells and tells the backend of each change, so that it can show or log
 * it. Calls that touch the cells or the cursor go through screen(), and most that need the backend
 * through device(); both first do a held write. Printed text runs through write_text and end_line,
 * which share the flags for a filled row and a scroll still due. Jumps and clears reset those
 * flags, so they must not be skipped when the cursor is moved.
 */
#include "shared/console/console.h"

#include <algorithm>
#include <utility>

#include "shared/console/console_backend.h"
#include "shared/console/outcome_channel.h"

namespace kesto {

// A nested type of its own lets console.h declare it without including the screen model.
struct Console::Screen : ScreenModel {};

namespace {

// Scrolls the band up one row; the new last row is blank in the current
// colour and the cursor stays on it, at column 1.
void scroll_band(ScreenModel& s, ConsoleBackend& backend) {
  backend.before_scroll();
  auto top = s.cells.begin() + (s.band_top - 1) * kScreenCols;
  auto bottom = s.cells.begin() + (s.band_bottom - 1) * kScreenCols;
  // Copying forwards is right for this overlap, as each row moves to a lower place. A band of one
  // row copies nothing and is only blanked.
  std::copy(top + kScreenCols, bottom + kScreenCols, top);
  std::fill_n(bottom, kScreenCols, Cell{' ', s.fg, s.bg});
  s.scroll_pending = false;
  s.row = s.band_bottom;
  s.col = 1;
  backend.scrolled();
}

// After a jump or a clear, a scroll still due is dropped and the next line end belongs to the
// cursor's row, not to a row filled earlier.
void reset_flow(ScreenModel& s) { s.scroll_pending = s.wrapped = s.reached_by_line_end = false; }

void place_cursor(ScreenModel& s, int row, int col) {
  s.row = std::clamp(row, 1, kScreenRows);
  s.col = std::clamp(col, 1, kScreenCols);
  reset_flow(s);
}

// Filling column 80 moves the cursor on at once, but on the band's last row the scroll is only
// noted, until another byte or a line end needs the room. So 80 characters there stay in view, and
// a line end after them scrolls once, not twice.
void write_text(ScreenModel& s, ConsoleBackend& backend, std::string_view text) {
  for (char byte : text) {
    // Told before the scroll, while wrapped_row is still where the filled row stands.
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
    // Only the band's last row scrolls. On row 25 below a shorter band the cursor stays on that
    // row, and further text overwrites it.
    if (s.row == s.band_bottom)
      s.scroll_pending = true;
    else if (s.row < kScreenRows)
      ++s.row;
  }
  // A text that ends exactly at column 80 was reported when its row filled.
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
  // Set after the backend is told, as the flag it gets is about the row just ended; this one is
  // about the next.
  s.reached_by_line_end = true;
}

}  // namespace

Console::Console(std::unique_ptr<ConsoleBackend> backend)
    : screen_(std::make_unique<Screen>()), backend_(std::move(backend)) {
  // The backend keeps a pointer to the model, so the model must outlive it; the destructor ends
  // the backend while screen_ still exists.
  backend_->attach(*screen_);
}

Console::~Console() {
  // Going through device() does a held write first, so the last picture includes it.
  device().present();
  // The terminal is given back (and shows the line) before the starter hears it.
  backend_.reset();
  if (!outcome_.empty()) send_outcome(outcome_);
}

Console::Screen& Console::screen() const {
  settle();
  return *screen_;
}

ConsoleBackend& Console::device() const {
  settle();
  return *backend_;
}

void Console::write_held() const {
  // Let go before the call: the write uses the console's own calls, which settle first and would
  // otherwise come back here without end.
  HeldWrite* held = held_;
  held_ = nullptr;
  held->write_held();
}

void Console::clear_screen() {
  ScreenModel& s = screen();
  backend_->before_clear();
  Cell blank{' ', s.fg, s.bg};
  s.cells.fill(blank);
  s.row = s.band_top;
  s.col = 1;
  reset_flow(s);
  backend_->cleared(1, kScreenRows);
}

void Console::clear_band() {
  ScreenModel& s = screen();
  backend_->before_clear();
  Cell blank{' ', s.fg, s.bg};
  for (int r = s.band_top; r <= s.band_bottom; ++r) {
    std::fill_n(&s.at(r, 1), kScreenCols, blank);
  }
  s.row = s.band_top;
  s.col = 1;
  reset_flow(s);
  backend_->cleared(s.band_top, s.band_bottom);
}

void Console::set_band(int top_row, int bottom_row) {
  ScreenModel& s = screen();
  // Any two rows make a valid band: 20 and 5 give 5 to 20, 0 and 99 the whole screen.
  top_row = std::clamp(top_row, 1, kScreenRows);
  bottom_row = std::clamp(bottom_row, 1, kScreenRows);
  if (top_row > bottom_row) std::swap(top_row, bottom_row);
  s.band_top = top_row;
  s.band_bottom = bottom_row;
  // The cursor is not moved, even when it is now outside the band; a scroll due in the old band is
  // dropped.
  s.scroll_pending = false;
}

int Console::band_bottom() const { return screen().band_bottom; }

void Console::locate(int row, int col) { place_cursor(screen(), row, col); }

int Console::row() const { return screen().row; }

int Console::col() const { return screen().col; }

void Console::show_cursor(bool visible) {
  ScreenModel& s = screen();
  if (s.cursor_visible == visible) return;
  s.cursor_visible = visible;
  backend_->cursor_changed();
}

bool Console::cursor_visible() const { return screen().cursor_visible; }

void Console::set_color(int fg, int bg) {
  // The foreground is limited but the background wraps: 40 on 9 becomes 31 on 1.
  const auto new_fg = static_cast<std::uint8_t>(std::clamp(fg, 0, 31));
  const auto new_bg = static_cast<std::uint8_t>(bg & 7);
  // A held write is done in the colour it was given in.
  if (new_fg != screen_->fg || new_bg != screen_->bg) settle();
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
  ScreenModel& s = screen();
  if (row < 1 || row > kScreenRows) return;
  const Cell cell{ch, static_cast<std::uint8_t>(std::min<int>(color.fg, 31)), static_cast<std::uint8_t>(color.bg & 7)};
  // Columns left of the screen use up the count: col -1 with count 5 fills columns 1 to 3.
  for (int c = std::max(col, 1); c < col + count && c <= kScreenCols; ++c) s.at(row, c) = cell;
  backend_->changed(row);
}

const Cell& Console::cell(int row, int col) const {
  return screen().at(std::clamp(row, 1, kScreenRows), std::clamp(col, 1, kScreenCols));
}

void Console::print(std::string_view text) { write_text(screen(), *backend_, text); }

void Console::print_line(std::string_view text) {
  ScreenModel& s = screen();
  write_text(s, *backend_, text);
  end_line(s, *backend_);
}

std::optional<Key> Console::poll_key() { return device().poll_key(); }

std::optional<Key> Console::wait_key() {
  ConsoleBackend& backend = device();
  // Shown before blocking, or the user would be asked for a key by a screen not yet visible.
  backend.present();
  return backend.wait_key();
}

bool Console::wait_seconds(double seconds) {
  ConsoleBackend& backend = device();
  backend.present();
  return backend.wait_seconds(seconds);
}

LocalDateTime Console::now() { return backend_->now(); }

void Console::tone(double hertz, double ticks) { device().tone(hertz, ticks); }

void Console::bell() { device().bell(); }

void Console::present() { device().present(); }

void Console::suspend() { device().suspend(); }

void Console::resume() { backend_->resume(); }
void Console::set_outcome(std::string line) {
  // The backend gets the line before the move takes its text; the kept copy is sent by the
  // destructor.
  backend_->set_outcome(line);
  outcome_ = std::move(line);
}

}  // namespace kesto
