/*
 * Reads and writes descriptors, retrying calls that a signal interrupts, and finds out what a
 * descriptor refers to. It keeps no state between calls. Failures come back as return values, and
 * a read error looks the same to the caller as the end of input.
 */
#include "shared/console/console_io.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace kesto::console_io {

const std::size_t kWholePipeWrite = PIPE_BUF;

std::string program_name() { return program_invocation_short_name; }

std::size_t read_some(int fd, char* buffer, std::size_t size) {
  while (true) {
    ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

namespace {

bool write_each(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take only part: of 10 bytes with 4 written, the other 6 go in the next turn.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool write_all(int fd, std::string_view bytes, bool reader_may_go) {
  if (!reader_may_go) return write_each(fd, bytes);
  // While blocked, SIGPIPE stays pending instead of ending the process, and the write fails with
  // EPIPE.
  sigset_t pipe_signal, old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  const bool written = write_each(fd, bytes);
  // The SIGPIPE of a reader that went away is taken while it is blocked.
  if (!written && errno == EPIPE) {
    timespec no_wait{};
    ::sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return written;
}

bool is_pipe(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool can_seek(int fd) { return ::lseek(fd, 0, SEEK_CUR) >= 0; }

bool seek_back(int fd, std::size_t bytes) { return ::lseek(fd, -static_cast<off_t>(bytes), SEEK_CUR) >= 0; }

// Two separate opens of one file match too: device and inode are compared, not the descriptors.
bool same_open_file(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int named_pipe(std::uint64_t value) {
  // Checked before the cast, which could turn 4294967297 into descriptor 1.
  if (value > INT_MAX) return -1;
  const int fd = static_cast<int>(value);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return -1;
  return fd;
}

}  // namespace kesto::console_io
