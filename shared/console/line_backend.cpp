#include "shared/console/line_backend.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "shared/console/cp437.h"
#include "shared/console/key_decoder.h"

namespace kesto {

LineBackend::LineBackend(int input_fd, int output_fd) : in_(input_fd), out_(output_fd) {
  struct stat st {};
  out_may_close_ = ::fstat(out_, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

LineBackend::~LineBackend() { LineBackend::suspend(); }

// Another program uses the same input and output next: the log is brought up
// to date and its last line ended, so that the other's first line is its own,
// and keys read ahead go back to an input that can seek, for the other to read.
void LineBackend::suspend() {
  flush(false);
  close_open_line();
  skip_lf_after_cr();
  if (input_.empty() || ::lseek(in_, -static_cast<off_t>(input_.size()), SEEK_CUR) < 0) return;
  input_.clear();
  input_ended_ = false;
}

std::string LineBackend::row_text(int row) const {
  return cp437_to_utf8(trim_right(screen().row_bytes(row)));
}

void LineBackend::line_end(int row, bool reached_by_line_end) {
  std::string text = row_text(row);
  dirty_.erase(row);
  // An empty row is a line of its own only where line ends brought the cursor.
  if (text.empty() && !reached_by_line_end) return;
  if (pending_ && pending_->row == row) {
    pending_->text = std::move(text);  // a line updated in place prints once
    return;
  }
  if (pending_) log_row(pending_->row, pending_->text);
  pending_.reset();
  // Already in the log (shown before a wait, say) and not changed since.
  if (!text.empty() && logged_[static_cast<std::size_t>(row)] == text && !(open_ && open_->row == row))
    return;
  pending_ = RowText{row, std::move(text)};
}

void LineBackend::flush(bool may_leave_open) {
  if (pending_) {
    dirty_.erase(pending_->row);
    log_row(pending_->row, pending_->text);
    pending_.reset();
  }
  std::optional<RowText> last;
  for (int row : dirty_) {
    std::string text = row_text(row);
    if (text.empty() || logged_[static_cast<std::size_t>(row)] == text) continue;
    if (last) log_row(last->row, last->text);
    last = RowText{row, std::move(text)};
  }
  dirty_.clear();
  if (last) log_row(last->row, last->text, may_leave_open && last->row == screen().row);
}

void LineBackend::log_row(int row, const std::string& text, bool leave_open) {
  std::string out;
  std::string_view rest = text;
  if (open_ && open_->row == row && rest.substr(0, open_->text.size()) == open_->text) {
    rest.remove_prefix(open_->text.size());  // the open line goes on
  } else if (open_) {
    out = "\n";
  }
  out += rest;
  if (leave_open) {
    open_ = RowText{row, text};
  } else {
    out += '\n';
    open_.reset();
  }
  logged_[static_cast<std::size_t>(row)] = text;
  write_out(out);
}

void LineBackend::close_open_line() {
  if (!open_) return;
  open_.reset();
  write_out("\n");
}

void LineBackend::scrolled() {
  dirty_.clear();  // rows logged before they moved up
  const ScreenModel& s = screen();
  if (open_ && open_->row >= s.band_top && open_->row <= s.band_bottom) close_open_line();
  for (int r = s.band_top; r < s.band_bottom; ++r)
    logged_[static_cast<std::size_t>(r)] = std::move(logged_[static_cast<std::size_t>(r + 1)]);
  logged_[static_cast<std::size_t>(s.band_bottom)].reset();
}

void LineBackend::cleared(int first_row, int last_row) {
  dirty_.clear();
  if (open_ && open_->row >= first_row && open_->row <= last_row) close_open_line();
  for (int r = first_row; r <= last_row; ++r) logged_[static_cast<std::size_t>(r)].reset();
}

void LineBackend::write_out(std::string_view bytes) {
  if (out_lost_ || bytes.empty()) return;
  // A reader that went away loses the log, not the run: no SIGPIPE while
  // writing to it.
  sigset_t pipe_signal, old_mask;
  if (out_may_close_) {
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(out_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out_lost_ = true;  // nowhere to write to: the log is lost, the program goes on
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (out_may_close_) {
    if (out_lost_ && errno == EPIPE) {
      timespec no_wait{};
      ::sigtimedwait(&pipe_signal, nullptr, &no_wait);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  }
}

bool LineBackend::fill() {
  if (input_ended_) return false;
  char buffer[4096];
  while (true) {
    ssize_t n = ::read(in_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      input_ended_ = true;
      return false;
    }
    input_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
}

void LineBackend::skip_lf_after_cr() {
  if (after_cr_ && !input_.empty()) {
    if (input_[0] == '\n') input_.erase(0, 1);
    after_cr_ = false;
  }
}

std::optional<Key> LineBackend::wait_key() {
  while (true) {
    skip_lf_after_cr();
    if (input_.empty() && !fill()) return std::nullopt;
    if (input_.empty()) continue;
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

bool LineBackend::wait_seconds(double seconds) {
  using clock = std::chrono::steady_clock;
  auto end = clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now());
    if (left.count() <= 0) return false;
    skip_lf_after_cr();
    if (input_.empty() && !input_ended_) {
      pollfd p{in_, POLLIN, 0};
      int ready = ::poll(&p, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      fill();
      continue;
    }
    if (!input_.empty()) return wait_key().has_value();
    std::this_thread::sleep_for(left);  // input ended: the wait runs its time
    return false;
  }
}

}  // namespace kesto
