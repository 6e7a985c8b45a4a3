// Record locks between the suite's programs: open file description locks on
// the bytes of the records one read or write touches (LockFileEx ranges on
// Windows), held only for that read or write, so that no program sees a
// record another is half-way through writing.
#pragma once

#include <cstdint>

#include "shared/files/error.h"

namespace kesto {

enum class LockKind { kShared, kExclusive };

// Locks bytes [offset, offset + length) of the file open on `fd` for its open
// file description (closing another descriptor of the file does not drop
// it). Waits while another program of the suite has records there locked,
// as such locks last one read or write; meets a share violation at once
// when another program holds a lock on the whole file or a lock of its
// process, as a BBS node or a DOS program holding the file does. Windows
// cannot say whose a lock is: there a lock that covers the whole file is a
// share violation at once, and any other one after two seconds, far longer
// than a record's read or write. A file system without record locks takes
// none and lets the read or write go on.
Status lock_range(int fd, LockKind kind, std::uint64_t offset, std::uint64_t length);
void unlock_range(int fd, std::uint64_t offset, std::uint64_t length);

// For an open: a share violation when another program holds the file (a
// lock on the whole file, or a lock of its process) against `kind`; waits
// out the suite's record locks, which hold no file.
Status wait_out_record_locks(int fd, LockKind kind);

// lock_range for the life of the object.
class RangeLock {
 public:
  RangeLock() = default;
  static ErrorOr<RangeLock> take(int fd, LockKind kind, std::uint64_t offset, std::uint64_t length);
  RangeLock(RangeLock&& other) noexcept { *this = static_cast<RangeLock&&>(other); }
  RangeLock& operator=(RangeLock&& other) noexcept;
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;
  ~RangeLock() { release(); }
  void release();

 private:
  RangeLock(int fd, std::uint64_t offset, std::uint64_t length) : fd_(fd), offset_(offset), length_(length) {}
  int fd_ = -1;
  std::uint64_t offset_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace kesto
