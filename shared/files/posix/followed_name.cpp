#include "shared/files/followed_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

#include "shared/files/host_io.h"

namespace kesto {

// Asks for the inode and the length only: a look that asks for the file's
// times makes the next write of it stamp fine-grained times, one inode
// update a record for a run that writes many records.
ErrorOr<NamedFile> named_file(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  struct statx st {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_SIZE, &st) != 0)
    return host_io::error_at(error_from_errno(errno), path, FileOperation::kMeasure);
  const auto device = static_cast<std::uint64_t>(::makedev(st.stx_dev_major, st.stx_dev_minor));
  return NamedFile{{device, st.stx_ino}, st.stx_size};
}

}  // namespace kesto
