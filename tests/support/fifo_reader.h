// The read end of a FIFO for a test: opened before the writer comes (so that
// a writer that does not wait for a reader finds one), it collects every
// byte written until the writer closes.
// POSIX only: for the tests in posix/ folders.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace kesto::testing {

class FifoReader {
 public:
  explicit FifoReader(const std::filesystem::path& fifo)
      : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    reading_ = std::thread([this] {
      // A FIFO that no writer opened yet reads as ended: first the writer's
      // bytes, then everything until it closes. A writer that never comes
      // fails the test after a while rather than hanging it.
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 10'000) != 1) return;
      char chunk[4096];
      for (ssize_t n; (n = ::read(fd_, chunk, sizeof chunk)) > 0;) got_.append(chunk, static_cast<std::size_t>(n));
    });
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  ~FifoReader() {
    if (reading_.joinable()) reading_.join();
    ::close(fd_);
  }

  // Everything the writer wrote, once it has closed.
  std::string drain() {
    reading_.join();
    return got_;
  }

 private:
  int fd_;
  std::string got_;
  std::thread reading_;
};

}  // namespace kesto::testing
