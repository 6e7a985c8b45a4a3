#include "shared/console/outcome_channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kesto {
namespace {

// The descriptor the variable names, when it is a pipe of ours.
int channel_fd() {
  const char* value = std::getenv(kOutcomeChannelVariable);
  if (!value || !*value) return -1;
  int fd = -1;
  const char* end = value + std::strlen(value);
  auto [rest, error] = std::from_chars(value, end, fd);
  if (error != std::errc{} || rest != end || fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return -1;
  return fd;
}

}  // namespace

void send_outcome(std::string_view line) {
  const int fd = channel_fd();
  if (fd < 0) return;
  // Up to PIPE_BUF bytes reach the pipe whole, never mixed with another's.
  std::string bytes(line.substr(0, PIPE_BUF - 1));
  bytes += '\n';
  while (::write(fd, bytes.data(), bytes.size()) < 0 && errno == EINTR) {
  }
}

}  // namespace kesto
