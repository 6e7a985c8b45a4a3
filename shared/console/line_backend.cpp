#include "shared/console/line_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "shared/console/cp437.h"
#include "shared/console/key_decoder.h"

namespace kesto {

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
  if (pending_) emit(pending_->text);
  pending_ = Pending{row, std::move(text)};
}

void LineBackend::flush() {
  if (pending_) {
    dirty_.erase(pending_->row);
    emit(pending_->text);
    pending_.reset();
  }
  for (int row : dirty_) {
    std::string text = row_text(row);
    if (!text.empty()) emit(text);
  }
  dirty_.clear();
}

void LineBackend::emit(const std::string& text) {
  std::string line = text + "\n";
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(out_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to write to: the log is lost, the program goes on
    p += n;
    left -= static_cast<std::size_t>(n);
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
