/*
 * Ties a byte-range lock to an object that unlocks when released, reassigned or destroyed.
 */
#include "shared/files/record_lock.h"

namespace kesto {

ErrorOr<RangeLock> RangeLock::take(int fd, LockKind kind, std::uint64_t offset, std::uint64_t length) {
  KESTO_TRY(lock_range(fd, kind, offset, length));
  return RangeLock(fd, offset, length);
}

RangeLock& RangeLock::operator=(RangeLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    offset_ = other.offset_;
    length_ = other.length_;
    // Without this the source's destructor would unlock the range just moved here.
    other.fd_ = -1;
  }
  return *this;
}

void RangeLock::release() {
  if (fd_ >= 0) unlock_range(fd_, offset_, length_);
  fd_ = -1;
}

}  // namespace kesto
