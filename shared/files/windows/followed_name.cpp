/*
 * Gives a file's identity and length from a single status query on its path, refusing an empty
 * path before asking the system.
 */
#include "shared/files/followed_name.h"

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"

namespace kesto {

ErrorOr<NamedFile> named_file(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  ErrorOr<host::FileStatus> status = host::status_at(path);
  if (!status) return host_io::error_at(status.error(), path, FileOperation::kMeasure);
  return NamedFile{status->identity, status->length};
}

}  // namespace kesto
