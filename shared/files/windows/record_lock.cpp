#include "shared/files/record_lock.h"

#include <chrono>
#include <thread>

#include "shared/files/windows/win32.h"

namespace kesto {
namespace {

// Windows cannot say who holds a lock. A lock over the whole file (a BBS
// node's, or a program's that locked "all of it") covers this byte, which
// no record of the suite's files reaches; the suite's own record locks
// never do.
constexpr std::uint64_t kFarByte = 0xFFFF'FFFEull;
// The suite's record locks last one read or write: one held longer than
// this is another program's, holding the file.
constexpr auto kLongestRecordLock = std::chrono::seconds(2);

// Length 0 is the whole file, as for the fcntl locks of Linux.
std::uint64_t span_of(std::uint64_t length) { return length == 0 ? ~std::uint64_t{0} : length; }

enum class Taken { kYes, kLocked, kUnsupported, kFailed };

Taken try_lock(HANDLE handle, LockKind kind, std::uint64_t offset, std::uint64_t length, DWORD& code) {
  OVERLAPPED place = win32::at_offset(offset);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  const std::uint64_t bytes = span_of(length);
  if (::LockFileEx(handle, flags, 0, static_cast<DWORD>(bytes), static_cast<DWORD>(bytes >> 32), &place))
    return Taken::kYes;
  code = ::GetLastError();
  if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return Taken::kLocked;
  if (code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED) return Taken::kUnsupported;
  return Taken::kFailed;
}

void unlock(HANDLE handle, std::uint64_t offset, std::uint64_t length) {
  OVERLAPPED place = win32::at_offset(offset);
  const std::uint64_t bytes = span_of(length);
  (void)::UnlockFileEx(handle, 0, static_cast<DWORD>(bytes), static_cast<DWORD>(bytes >> 32), &place);
}

bool file_held(HANDLE handle, LockKind kind) {
  DWORD code = 0;
  if (try_lock(handle, kind, kFarByte, 1, code) != Taken::kYes) return true;
  unlock(handle, kFarByte, 1);
  return false;
}

// Takes the lock, waiting while a record lock of the suite is in the way;
// with `keep` false lets it go again at once.
Status take(int fd, LockKind kind, std::uint64_t offset, std::uint64_t length, bool keep) {
  HANDLE handle = win32::handle_of(fd);
  // Pipes and devices have no records to lock.
  if (::GetFileType(handle) != FILE_TYPE_DISK) return {};
  const auto give_up = std::chrono::steady_clock::now() + kLongestRecordLock;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    DWORD code = 0;
    switch (try_lock(handle, kind, offset, length, code)) {
      case Taken::kYes:
        if (!keep) unlock(handle, offset, length);
        return {};
      case Taken::kUnsupported: return {};  // no lock to meet
      case Taken::kFailed: return error_from_windows(code);
      case Taken::kLocked: break;
    }
    if (file_held(handle, kind) || std::chrono::steady_clock::now() >= give_up) return Error::share();
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace

Status lock_range(int fd, LockKind kind, std::uint64_t offset, std::uint64_t length) {
  return take(fd, kind, offset, length, true);
}

void unlock_range(int fd, std::uint64_t offset, std::uint64_t length) { unlock(win32::handle_of(fd), offset, length); }

Status wait_out_record_locks(int fd, LockKind kind) { return take(fd, kind, 0, 0, false); }

}  // namespace kesto
