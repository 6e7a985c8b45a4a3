#include "shared/console/outcome_channel.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/console/console_io.h"

namespace kesto {
namespace {

// The descriptor of the pipe the variable names, or -1.
int channel_fd() {
  const char* value = std::getenv(kOutcomeChannelVariable);
  if (!value || !*value) return -1;
  std::uint64_t named = 0;
  const char* end = value + std::strlen(value);
  auto [rest, error] = std::from_chars(value, end, named);
  if (error != std::errc{} || rest != end) return -1;
  return console_io::named_pipe(named);
}

}  // namespace

void send_outcome(std::string_view line) {
  const int fd = channel_fd();
  if (fd < 0) return;
  // Written whole, in one write, never mixed with another's.
  std::string bytes(line.substr(0, console_io::kWholePipeWrite - 1));
  bytes += '\n';
  console_io::write_all(fd, bytes);
}

}  // namespace kesto
