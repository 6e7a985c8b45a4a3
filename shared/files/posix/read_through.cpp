#include <fcntl.h>
#include <unistd.h>

#include "shared/files/host_io.h"
#include "shared/files/last_error.h"
#include "shared/files/read_through.h"

namespace kesto {

ErrorOr<UniqueFd> open_read_through(const std::filesystem::path& path) {
  // A FIFO opens without waiting for a writer, and is then read as a pipe,
  // waiting for what comes.
  UniqueFd fd = KESTO_TRY(host_io::open_file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, host_io::Sharing::kRead));
  if (::isatty(fd.get())) return Error{kPathFileAccessError}.about(FileOperation::kOpen, path.string());
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return last_error().about(FileOperation::kOpen, path.string());
  return fd;
}

}  // namespace kesto
