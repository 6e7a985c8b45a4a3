/*
 * Reads at an offset until the span is full or the file ends.
 */
#include <unistd.h>

#include <cerrno>

#include "shared/files/last_error.h"
#include "shared/files/positioned_read.h"

namespace kesto {

ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // End of file: the short count tells the caller how much of out was filled.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace kesto
