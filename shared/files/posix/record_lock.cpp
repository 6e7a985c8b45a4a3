#include "shared/files/record_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kesto {
namespace {

struct flock range(short type, std::uint64_t offset, std::uint64_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  return lock;
}

short lock_type(LockKind kind) { return kind == LockKind::kShared ? F_RDLCK : F_WRLCK; }

// File systems without record locks answer so; there is no lock to meet.
bool no_lock_support(int errno_value) {
  return errno_value == EINVAL || errno_value == ENOLCK || errno_value == EOPNOTSUPP || errno_value == ENOSYS;
}

// A lock that holds the file rather than records of it: one over the whole
// file, or a process's own lock (a BBS node, a DOS program), which names its
// process. The suite's record locks are open file description locks on
// records, reported without a process.
bool holds_file(const struct flock& lock) { return lock.l_pid != -1 || (lock.l_start == 0 && lock.l_len == 0); }

}  // namespace

Status lock_range(int fd, LockKind kind, std::uint64_t offset, std::uint64_t length) {
  struct flock wanted = range(lock_type(kind), offset, length);
  while (true) {
    if (::fcntl(fd, F_OFD_SETLK, &wanted) == 0) return {};
    const int refused = errno;
    if (refused == EINTR) continue;
    if (no_lock_support(refused)) return {};
    if (refused != EAGAIN && refused != EACCES) return error_from_errno(refused);
    struct flock other = wanted;
    if (::fcntl(fd, F_OFD_GETLK, &other) != 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    if (other.l_type == F_UNLCK) continue;  // released meanwhile
    if (holds_file(other)) return Error::share();
    if (::fcntl(fd, F_OFD_SETLKW, &wanted) == 0) return {};
    if (errno != EINTR) return error_from_errno(errno);
  }
}

void unlock_range(int fd, std::uint64_t offset, std::uint64_t length) {
  struct flock lock = range(F_UNLCK, offset, length);
  (void)::fcntl(fd, F_OFD_SETLK, &lock);
}

Status wait_out_record_locks(int fd, LockKind kind) {
  while (true) {
    struct flock other = range(lock_type(kind), 0, 0);
    if (::fcntl(fd, F_OFD_GETLK, &other) != 0) {
      if (errno == EINTR) continue;
      return {};  // no lock support: no lock to meet
    }
    // This process's own locks never hold a file against it.
    if (other.l_type == F_UNLCK || other.l_pid == ::getpid()) return {};
    if (holds_file(other)) return Error::share();
    // A record lock lasts one read or write: wait until it is gone.
    struct flock record = range(lock_type(kind), static_cast<std::uint64_t>(other.l_start),
                                static_cast<std::uint64_t>(other.l_len));
    if (::fcntl(fd, F_OFD_SETLKW, &record) != 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    record.l_type = F_UNLCK;
    (void)::fcntl(fd, F_OFD_SETLK, &record);
  }
}

}  // namespace kesto
