// Ownership of one open file descriptor: closed once, by its owner.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kesto {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      (void)close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { (void)close(); }

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes now; the errno of a failed close(2), 0 when it closed (EINTR
  // counts as closed: the descriptor is gone either way on Linux).
  int close() {
    if (fd_ < 0) return 0;
    int result = ::close(std::exchange(fd_, -1));
    return result != 0 && errno != EINTR ? errno : 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace kesto
