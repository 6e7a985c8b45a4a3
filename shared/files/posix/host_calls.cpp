/*
 * Carries out the file layer's host calls with Linux system calls and turns errno into the suite's
 * errors. Functions that open a file return a UniqueFd that owns it; those taking an int only
 * borrow the descriptor. Nothing is remembered here between calls: what lasts, such as a flock
 * lock or a file position, lives in the kernel with the open file. The descriptor from
 * create_unnamed gets its name through name_unnamed, and sync_folder makes a new name or a rename
 * durable. The write and flush loops shared with other classes stand at the end.
 */
#include "shared/files/host_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

namespace kesto {
namespace host {
namespace {

// Reads errno, so it has to come before any other call that could change it.
Error last_error() { return error_from_errno(errno); }

// O_CLOEXEC keeps the descriptor out of programs this process starts. The mode matters only when
// `flags` create a file, and the umask still cuts it down.
ErrorOr<UniqueFd> open_retrying(const std::filesystem::path& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return last_error();
  return UniqueFd(fd);
}

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode)) return FileKind::kCharDevice;
  if (S_ISBLK(mode)) return FileKind::kBlockDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

FileStatus status_from(const struct stat& st) {
  return FileStatus{{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
                    static_cast<std::uint64_t>(st.st_size),
                    kind_of(st.st_mode)};
}

}  // namespace

ErrorOr<UniqueFd> open(const std::filesystem::path& path, int flags, host_io::Sharing sharing) {
  // Regular files ignore O_NONBLOCK; a pipe then opens without waiting for a
  // writer, and is refused by the caller, as is a terminal, never made this
  // process's own.
  if (sharing == host_io::Sharing::kReadBriefly) flags |= O_NONBLOCK | O_NOCTTY;
  return open_retrying(path, flags);
}

// A flock lock by taking one, dropped again unless the sharing keeps it for
// as long as the file is open.
Status hold_share(int fd, host_io::Sharing sharing) {
  // LOCK_NB makes a conflict fail at once with EWOULDBLOCK. Any other failure, such as a file
  // system without flock, falls through and counts as no conflict.
  const int op = (sharing == host_io::Sharing::kReadWrite ? LOCK_EX : LOCK_SH) | LOCK_NB;
  if (::flock(fd, op) == 0) {
    if (sharing != host_io::Sharing::kReadBriefly) ::flock(fd, LOCK_UN);
  } else if (errno == EWOULDBLOCK) {
    return Error::share();
  }
  return {};
}

ErrorOr<UniqueFd> create_new(const std::filesystem::path& path, int flags, bool* taken) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return UniqueFd(fd);
  // Set on failure only, to true or false; on success it keeps the value the caller gave it.
  if (taken != nullptr) *taken = errno == EEXIST;
  return last_error();
}

// Opened without waiting: for a FIFO nobody reads (or a line waiting for its
// carrier) the open would block for ever. Once open it is written as any
// file, waiting while a slow reader catches up.
ErrorOr<UniqueFd> open_straight(const std::filesystem::path& path) {
  UniqueFd fd = KESTO_TRY(open_retrying(path, O_WRONLY | O_NONBLOCK | O_NOCTTY));
  // With O_NONBLOCK left on, a full pipe would fail the write with EAGAIN, which write_all returns
  // as an error instead of waiting.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return last_error();
  return fd;
}

Status write_straight(int fd, std::string_view bytes) {
  // With SIGPIPE blocked, a write to a pipe without a reader just fails with EPIPE. The mask is
  // this thread's own, so other threads are not affected.
  sigset_t pipe_signal, old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  Status written = host_io::write_all(fd, bytes.data(), bytes.size());
  // Where the caller had SIGPIPE blocked already, a pending one may be its own and is left for it.
  if (!written && !sigismember(&old_mask, SIGPIPE)) {
    // The signal this write raised, taken before it can be delivered.
    const timespec no_wait{};
    // Other failures raise no signal, so the pending set is looked at first; the zero timeout
    // keeps sigtimedwait from waiting.
    sigset_t pending;
    if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE))
      (void)::sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return written;
}

ErrorOr<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    // pread may return less than asked before the end, so only 0 ends the loop. For 100 bytes at
    // offset 500 of a 560-byte file, the first call gives 60, the next, at 560, gives 0, and the
    // result is 60.
    ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Unlike write_all, it does not go on after a short write; the returned count is the only sign of
// one.
ErrorOr<std::size_t> write_at(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  ssize_t written;
  do {
    written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (written < 0 && errno == EINTR);
  if (written < 0) return last_error();
  return static_cast<std::size_t>(written);
}

ErrorOr<std::size_t> read(int fd, std::span<char> out) {
  ssize_t n;
  do {
    n = ::read(fd, out.data(), out.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return last_error();
  return static_cast<std::size_t>(n);
}

Status set_length(int fd, std::uint64_t length) {
  // Growing a file this way fills the new part with zeros; the file position does not move.
  if (::ftruncate(fd, static_cast<off_t>(length)) != 0) return last_error();
  return {};
}

ErrorOr<FileStatus> status_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return last_error();
  return status_from(st);
}

ErrorOr<FileStatus> status_at(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return last_error();
  return status_from(st);
}

std::optional<FileTime> modified(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileTime{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// File times normally advance by the same coarse ticks. A precise clock could read 10.0035 just
// before a write that is stamped 10.0000, and the later write would look older.
FileTime now() {
  std::timespec t{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
  return FileTime{t.tv_sec, t.tv_nsec};
}

ErrorOr<std::filesystem::path> link_target(const std::filesystem::path& path) {
  // Link by link, so that a link to a file not made yet leads to where it
  // will be.
  constexpr int kMostLinks = 40;
  std::filesystem::path at = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    // A name that is not there ends the walk just as a plain file does.
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // Forty links are followed and one more is refused, which also ends a ring of links.
    if (links == kMostLinks) return error_from_errno(ELOOP);
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) return error_from_errno(ec.value());
    // A relative target counts from the link's own folder: /data/menu leading to ../store/menu
    // gives /data/../store/menu, which weakly_canonical tidies below.
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  // A path that is no link is given back as typed, not made canonical.
  if (at == path) return path;
  std::error_code ec;
  std::filesystem::path target = std::filesystem::weakly_canonical(at, ec);
  if (ec) return error_from_errno(ec.value());
  return target;
}

std::filesystem::path spelled(const std::filesystem::path& path) { return path; }

Status remove(const std::filesystem::path& path) {
  // unlink removes a symbolic link itself, not the file it leads to.
  if (::unlink(path.c_str()) != 0) return last_error();
  return {};
}

Status rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return last_error();
  return {};
}

Status sync_folder(const std::filesystem::path& path) {
  // Flushing a file does not flush its entry in the folder, so the folder is synced itself. A bare
  // name lies in the current one.
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return host_io::error_at(last_error(), folder, FileOperation::kFlush);
  UniqueFd owned(fd);
  if (Status synced = host_io::sync(owned.get()); !synced)
    return synced.error().about(FileOperation::kFlush, folder.string());
  return {};
}

Status hard_link(const std::filesystem::path& from, const std::filesystem::path& to, bool* unsupported) {
  if (::link(from.c_str(), to.c_str()) == 0) return {};
  // `unsupported` must not be null, and is written on failure only. EXDEV (another file system)
  // and EMLINK (too many links) count too, since a copy can still be made there.
  const int saved = errno;
  // File systems without hard links (FAT, some network shares).
  *unsupported = saved == EPERM || saved == EOPNOTSUPP || saved == EXDEV || saved == EMLINK;
  return error_from_errno(saved);
}

Status keep_permissions(int fd, const std::filesystem::path& old_file) {
  struct stat st {};
  // No old file means nothing to keep. The mask drops the file type bits: 0100640 becomes 0640.
  // fchmod is not subject to the umask.
  if (::stat(old_file.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) return last_error();
  return {};
}

std::optional<std::string> environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void list_folder(const std::filesystem::path& folder, const std::function<void(std::string_view)>& entry) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* found = ::readdir(dir)) {
    // The view points into readdir's buffer, so `entry` must copy a name it wants to keep.
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") entry(name);
  }
  ::closedir(dir);
}

std::uint64_t process_id() { return static_cast<std::uint64_t>(::getpid()); }

bool process_ended(std::uint64_t id) {
  // kill() takes 0 and negative ids for groups of processes: 4294967295 would turn into -1. Such
  // ids are reported as not ended.
  if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
  // Signal 0 only checks. A process of another user gives EPERM, not ESRCH, and so counts as
  // running.
  return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

std::optional<ErrorOr<UniqueFd>> create_unnamed(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  int fd;
  do {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return ErrorOr<UniqueFd>(UniqueFd(fd));
  // No support in the kernel or the file system gives nullopt, so the caller can make a named
  // file; other failures, such as a full disk, are real errors.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
  return ErrorOr<UniqueFd>(last_error());
}

Status name_unnamed(int fd, const std::filesystem::path& to, bool* taken) {
  // The /proc entry is itself a link, so AT_SYMLINK_FOLLOW is needed to reach the open file.
  // linkat never replaces an existing name.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
  *taken = errno == EEXIST;
  return last_error();
}

}  // namespace host

namespace host_io {

Status write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    // Taken as an error because going on without progress would loop for ever.
    if (n == 0) return Error{kDiskFull};
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

Status sync(int fd) {
  // EINVAL is what fsync gives for pipes and devices that cannot be synced.
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return {};
  return error_from_errno(errno);
}

}  // namespace host_io
}  // namespace kesto
