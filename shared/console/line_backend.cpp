#include "shared/console/line_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "kesto_version.h"
#include "shared/console/console_io.h"
#include "shared/console/cp437.h"
#include "shared/console/key_decoder.h"

namespace kesto {

using console_io::program_name;

namespace {

// Printable ASCII, what nearly every row holds, is its own UTF-8.
bool printable_ascii(std::string_view cp437) {
  return std::all_of(cp437.begin(), cp437.end(), [](char byte) { return byte >= ' ' && byte <= '~'; });
}

}  // namespace

LineBackend::LineBackend(int input_fd, int output_fd, int error_fd) : in_(input_fd), out_(output_fd), err_(error_fd) {
  out_may_close_ = console_io::is_pipe(out_);
  // Keys read ahead from an input that cannot seek back (a pipe, a terminal)
  // would be lost to a program started next on the same input.
  reads_ahead_ = console_io::can_seek(in_);
  // Failures are in the log already when standard error is the log.
  if (err_ >= 0 && console_io::same_open_file(err_, out_)) err_ = -1;
}

std::unique_ptr<LineBackend> LineBackend::for_this_process() {
  auto backend = std::make_unique<LineBackend>(0, 1, 2);
  const LocalDateTime t = local_now();
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::error_code ec;
  const std::u8string folder = std::filesystem::current_path(ec).u8string();
  backend->write_out(program_name() + " " + KESTO_VERSION + " at " + stamp + " in " +
                     (ec ? "?" : std::string(folder.begin(), folder.end())) + "\n");
  return backend;
}

void LineBackend::copy_to_errors(std::string_view text) {
  if (err_ < 0) return;
  // Not written: the log still has it.
  console_io::write_all(err_, program_name() + ": " + cp437_to_utf8(text) + "\n");
}

void also_to_standard_error(Console& console, std::string_view text) {
  if (auto* line_mode = dynamic_cast<LineBackend*>(&console.backend())) line_mode->copy_to_errors(text);
}

void LineBackend::note(std::string_view text) {
  flush(false);
  close_open_line();
  if (printable_ascii(text))
    write_out(text);
  else
    write_out(cp437_to_utf8(text));
  write_out("\n");
  send_when_due();
}

void note_in_log(Console& console, std::string_view text) {
  if (auto* line_mode = dynamic_cast<LineBackend*>(&console.backend())) line_mode->note(text);
}

LineBackend::~LineBackend() { LineBackend::suspend(); }

// Another program uses the same input and output next: the log is brought up
// to date and its last line ended, so that the other's first line is its own,
// and keys read ahead go back to an input that can seek, for the other to read.
void LineBackend::suspend() {
  flush(false);
  close_open_line();
  send_out();
  skip_lf_after_cr();
  if (input_.empty() || !console_io::seek_back(in_, input_.size())) return;
  input_.clear();
  input_ended_ = false;
}

// A run that logs a line a step looks at the same rows again and again:
// a row's text is made again only when its cells changed, and then straight
// from the cells into the room the row's last text took.
const std::string& LineBackend::row_text(int row) {
  const Cell* cells = &screen().at(row, 1);
  SeenRow& seen = seen_[static_cast<std::size_t>(row)];
  if (seen.read && std::memcmp(seen.cells.data(), cells, sizeof seen.cells) == 0) return seen.text;
  std::memcpy(seen.cells.data(), cells, sizeof seen.cells);
  seen.read = true;
  // Byte 0 shows as a blank, as in ScreenModel::row_bytes.
  const auto shown = [cells](int col) { return cells[col].ch == 0 ? ' ' : static_cast<char>(cells[col].ch); };
  int end = kScreenCols;
  while (end > 0 && shown(end - 1) == ' ') --end;
  seen.text.resize(static_cast<std::size_t>(end));
  char* out = seen.text.data();
  for (int col = 0; col < end; ++col) out[col] = shown(col);
  if (!printable_ascii(seen.text)) seen.text = cp437_to_utf8(seen.text);
  return seen.text;
}

void LineBackend::line_end(int row, bool reached_by_line_end) {
  if (continues_on_ != row) {
    log_continuation(false);
    send_when_due();
  }
  std::string text = row_text(row);
  dirty_.reset(static_cast<std::size_t>(row));
  // An empty row is a line of its own only where line ends brought the cursor.
  if (text.empty() && !reached_by_line_end) return;
  if (pending_ && pending_->row == row) {
    pending_->text = std::move(text);  // a line updated in place prints once
    return;
  }
  if (pending_) log_row(pending_->row, pending_->text);
  pending_.reset();
  send_when_due();
  // Already in the log (shown before a wait, say) and not changed since.
  if (!text.empty() && logged_[static_cast<std::size_t>(row)] == text && !(open_ && open_->row == row)) return;
  pending_ = RowText{row, std::move(text)};
}

// The filled row is logged at once as the start of an open log line, which
// the row the text goes on at continues; all that was written before it comes
// first.
void LineBackend::continued(int row) {
  dirty_.reset(static_cast<std::size_t>(row));
  flush(false);
  log_row(row, cp437_to_utf8(screen().row_bytes(row)), true);
  logged_[static_cast<std::size_t>(row)] = row_text(row);
  continues_on_ = screen().row;
  open_ = RowText{*continues_on_, {}};
  send_when_due();
}

// The rest of a line that filled its row was written before anything else
// that waits to be logged.
void LineBackend::log_continuation(bool leave_open) {
  if (!continues_on_ || !dirty_[static_cast<std::size_t>(*continues_on_)]) return;
  const int row = *continues_on_;
  dirty_.reset(static_cast<std::size_t>(row));
  log_row(row, row_text(row), leave_open);
}

void LineBackend::present() {
  // Another key on the row being typed on: the field is not finished.
  const bool typing = typing_row_ == screen().row;
  flush(true, typing ? typing_row_ : std::nullopt);
  send_out();
}

void LineBackend::flush(bool may_leave_open, std::optional<int> held) {
  if (continues_on_ != held) {
    const bool last = !pending_ && dirty_.count() == 1;
    log_continuation(may_leave_open && last && continues_on_ == screen().row);
  }
  if (pending_) {
    dirty_.reset(static_cast<std::size_t>(pending_->row));
    log_row(pending_->row, pending_->text);
    pending_.reset();
  }
  std::optional<int> last;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (!dirty_[static_cast<std::size_t>(row)] || row == held) continue;
    const std::string& text = row_text(row);
    if (text.empty() || logged_[static_cast<std::size_t>(row)] == text) continue;
    if (last) log_row(*last, row_text(*last));
    last = row;
  }
  const bool keep_held = held && dirty_[static_cast<std::size_t>(*held)];
  dirty_.reset();
  if (keep_held) dirty_[static_cast<std::size_t>(*held)] = true;
  if (last) log_row(*last, row_text(*last), may_leave_open && *last == screen().row);
}

void LineBackend::log_row(int row, const std::string& text, bool leave_open) {
  continues_on_.reset();
  std::string_view rest = text;
  if (open_ && open_->row == row && rest.starts_with(open_->text)) {
    rest.remove_prefix(open_->text.size());  // the open line goes on
  } else if (open_) {
    write_out("\n");
  }
  write_out(rest);
  if (leave_open) {
    open_ = RowText{row, text};
  } else {
    write_out("\n");
    open_.reset();
  }
  logged_[static_cast<std::size_t>(row)] = text;
}

void LineBackend::close_open_line() {
  if (!open_) return;
  open_.reset();
  continues_on_.reset();
  write_out("\n");
}

void LineBackend::scrolled() {
  typing_row_.reset();  // the rows moved: what is typed next is on a new line
  dirty_.reset();       // rows logged before they moved up
  const ScreenModel& s = screen();
  const bool goes_on = continues_on_ == s.band_bottom;
  if (!goes_on && open_ && open_->row >= s.band_top && open_->row <= s.band_bottom) close_open_line();
  for (int r = s.band_top; r < s.band_bottom; ++r)
    logged_[static_cast<std::size_t>(r)] = std::move(logged_[static_cast<std::size_t>(r + 1)]);
  logged_[static_cast<std::size_t>(s.band_bottom)].reset();
  send_when_due();
}

void LineBackend::cleared(int first_row, int last_row) {
  typing_row_.reset();
  dirty_.reset();
  if (open_ && open_->row >= first_row && open_->row <= last_row) close_open_line();
  for (int r = first_row; r <= last_row; ++r) logged_[static_cast<std::size_t>(r)].reset();
  send_when_due();
}

void LineBackend::write_out(std::string_view bytes) {
  if (out_lost_) return;
  unsent_ += bytes;
}

// A run that logs a line a step writes its log in pieces, each soon after
// its first line, and all of it before every wait.
void LineBackend::send_when_due() {
  if (unsent_.size() == unsent_checked_) return;  // nothing added since the last look
  unsent_checked_ = unsent_.size();
  const auto now = std::chrono::steady_clock::now();
  if (!unsent_since_) unsent_since_ = now;
  if (unsent_.size() >= kUnsentBytes || now - *unsent_since_ >= kUnsentTime) send_out();
}

void LineBackend::send_out() {
  std::string_view bytes = unsent_;
  if (out_lost_ || bytes.empty()) return;
  // A reader that went away loses the log, not the run; with nowhere to
  // write to, the log is lost and the program goes on.
  if (!console_io::write_all(out_, bytes, out_may_close_)) out_lost_ = true;
  unsent_.clear();
  unsent_checked_ = 0;
  unsent_since_.reset();
}

bool LineBackend::fill() {
  if (input_ended_) return false;
  char buffer[4096];
  const std::size_t n = console_io::read_some(in_, buffer, reads_ahead_ ? sizeof buffer : 1);
  if (n == 0) {
    input_ended_ = true;
    return false;
  }
  input_.append(buffer, n);
  return true;
}

void LineBackend::skip_lf_after_cr() {
  if (after_cr_ && !input_.empty()) {
    if (input_[0] == '\n') input_.erase(0, 1);
    after_cr_ = false;
  }
}

std::optional<Key> LineBackend::wait_key() {
  typing_row_ = screen().row;
  while (true) {
    skip_lf_after_cr();
    if (input_.empty()) {
      if (!fill()) return std::nullopt;
      continue;  // the LF of a CR LF may be all that came
    }
    auto d = decode_text_key(input_, !input_ended_);
    if (d.need_more) {
      fill();
      continue;
    }
    after_cr_ = input_[0] == '\r';
    input_.erase(0, d.used);
    return d.key;
  }
}

// Standard input holds answers typed ahead (a pipe, a file), not a key
// pressed to cut the wait short: a timed wait leaves it alone.
bool LineBackend::wait_seconds(double seconds) {
  typing_row_.reset();
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return false;
}

}  // namespace kesto
