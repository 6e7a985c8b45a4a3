#include "shared/files/host_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shared/files/record_lock.h"

namespace kesto::host_io {
namespace {

bool folder_missing(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) return false;
  struct stat st {};
  return ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

// Tests for a conflicting lock: an fcntl lock (classic or OFD) that holds
// the file, and a flock lock by taking one, dropped again unless the
// sharing keeps it for as long as the file is open. The suite's record
// locks are waited out: they last one read or write.
Status test_locks(int fd, Sharing sharing) {
  const bool reading = sharing != Sharing::kReadWrite;
  KESTO_TRY(wait_out_record_locks(fd, reading ? LockKind::kShared : LockKind::kExclusive));
  int op = (reading ? LOCK_SH : LOCK_EX) | LOCK_NB;
  if (::flock(fd, op) == 0) {
    if (sharing != Sharing::kReadBriefly) ::flock(fd, LOCK_UN);
  } else if (errno == EWOULDBLOCK) {
    return Error::share();
  }
  return {};
}

ErrorOr<UniqueFd> open_retrying(const std::filesystem::path& path, int flags, FileOperation op) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return error_at(errno, path, op);
  return UniqueFd(fd);
}

}  // namespace

Error error_at(int errno_value, const std::filesystem::path& path, FileOperation op) {
  Error error = errno_value == ENOENT && folder_missing(path) ? Error{kPathNotFound} : error_from_errno(errno_value);
  return error.about(op, path.string());
}

ErrorOr<UniqueFd> open_file(const std::filesystem::path& path, int flags, Sharing sharing, std::uint64_t* length) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kOpen, "");
  // Regular files ignore O_NONBLOCK; a pipe then opens without waiting for a
  // writer, and is refused below, as is a terminal, never made this
  // process's own.
  if (sharing == Sharing::kReadBriefly) flags |= O_NONBLOCK | O_NOCTTY;
  UniqueFd fd = KESTO_TRY(open_retrying(path, flags, FileOperation::kOpen));
  struct stat st {};
  Status status;
  if (::fstat(fd.get(), &st) != 0)
    status = error_from_errno(errno);
  else if (S_ISDIR(st.st_mode) || (sharing == Sharing::kReadBriefly && !S_ISREG(st.st_mode)))
    status = Error{kPathFileAccessError};
  else
    status = test_locks(fd.get(), sharing);
  if (!status) return status.error().about(FileOperation::kOpen, path.string());
  if (length != nullptr) *length = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

ErrorOr<UniqueFd> create_fresh(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return error_at(errno, path, FileOperation::kRemove);
  return open_retrying(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, FileOperation::kCreate);
}

Status write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    if (n == 0) return Error{kDiskFull};
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

Status sync(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return {};
  return error_from_errno(errno);
}

}  // namespace kesto::host_io
