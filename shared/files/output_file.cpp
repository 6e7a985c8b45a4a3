#include "shared/files/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>
#include <vector>

#include "shared/files/host_io.h"

namespace kesto {
namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

Error refused(int number, const std::filesystem::path& path, std::string reason) {
  Error error{number};
  error.reason = std::move(reason);
  return error.about(FileOperation::kCreate, path.string());
}

// A FIFO or a device, opened without waiting: for a FIFO nobody reads (or a
// line waiting for its carrier) the open would block for ever. Once open it
// is written as any file, waiting while a slow reader catches up.
ErrorOr<UniqueFd> open_straight(const std::filesystem::path& path, bool fifo) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && fifo && errno == ENXIO) return refused(kDeviceUnavailable, path, "a FIFO that no program reads");
  if (fd < 0) return host_io::error_at(errno, path, FileOperation::kCreate);
  UniqueFd owned(fd);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return host_io::error_at(errno, path, FileOperation::kCreate);
  return owned;
}

// write_all into a FIFO or device whose reader may have gone: that is an
// error of this output (EPIPE), not a signal that ends the program.
Status write_straight(int fd, std::string_view bytes) {
  sigset_t pipe_signal, old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  Status written = host_io::write_all(fd, bytes.data(), bytes.size());
  if (!written && !sigismember(&old_mask, SIGPIPE)) {
    // The signal this write raised, taken before it can be delivered.
    const timespec no_wait{};
    sigset_t pending;
    if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE))
      (void)::sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return written;
}

}  // namespace

ErrorOr<OutputFile> OutputFile::open(const std::filesystem::path& path, const SuiteInputs& never_over,
                                     std::string_view replacing, NewFileAhead ahead) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  if (std::optional<SuiteInputs::Input> input = never_over.written_over(path, replacing))
    return refused(kPermissionDenied, path, "this is " + input->description + ", never written over");
  // What the path leads to, through any link (/dev/stdout included).
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    UniqueFd fd = KESTO_TRY(open_straight(path, S_ISFIFO(st.st_mode)));
    return OutputFile(path, std::move(fd));
  }
  if (exists && S_ISBLK(st.st_mode)) return refused(kPathFileAccessError, path, "a block device takes no output");
  if (exists && S_ISSOCK(st.st_mode)) return refused(kPathFileAccessError, path, "a socket takes no output");
  if (exists && !S_ISREG(st.st_mode)) return Error{kPathFileAccessError}.about(FileOperation::kCreate, path.string());
  // A link stays a link: the file it leads to is the one replaced.
  std::filesystem::path target = KESTO_TRY(replaced_file(path));
  if (exists) {
    // Only a test: the file is neither changed nor kept open.
    ErrorOr<UniqueFd> held = host_io::open_file(target, O_WRONLY, host_io::Sharing::kReadWrite);
    if (!held) return held.error().about(FileOperation::kCreate, path.string());
  }
  FileReplacement replacement = KESTO_TRY(FileReplacement::begin(target, std::move(ahead)));
  return OutputFile(std::move(target), std::move(replacement));
}

OutputFile::OutputFile(std::filesystem::path target, FileReplacement replacement)
    : target_(std::move(target)), replacement_(std::move(replacement)) {}

OutputFile::OutputFile(std::filesystem::path target, UniqueFd straight)
    : target_(std::move(target)), straight_(std::move(straight)) {}

Status OutputFile::write(std::string_view bytes) {
  if (replacement_) return replacement_->write(bytes);
  if (!straight_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kWrite, target_.string());
  if (Status written = write_straight(straight_.get(), bytes); !written)
    return written.error().about(FileOperation::kWrite, target_.string());
  return {};
}

Status OutputFile::keep_rest_of_old_file(std::uint64_t offset) {
  if (!replacement_ || !file_exists(target_)) return {};
  UniqueFd old = KESTO_TRY(host_io::open_file(target_, O_RDONLY, host_io::Sharing::kRead));
  std::vector<char> chunk(kCopyChunk);
  for (auto at = static_cast<off_t>(offset);;) {
    const ssize_t n = ::pread(old.get(), chunk.data(), chunk.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return host_io::error_at(errno, target_, FileOperation::kRead);
    if (n == 0) return {};
    KESTO_TRY(replacement_->write({chunk.data(), static_cast<std::size_t>(n)}));
    at += n;
  }
}

Status OutputFile::commit() {
  if (replacement_) {
    Status committed = replacement_->commit();
    replacement_.reset();
    return committed;
  }
  if (!straight_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kClose, target_.string());
  if (int e = straight_.close(); e != 0) return host_io::error_at(e, target_, FileOperation::kClose);
  return {};
}

Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    const SuiteInputs& never_over, std::string_view replacing, OldBytesAfter after) {
  OutputFile file = KESTO_TRY(OutputFile::open(path, never_over, replacing));
  KESTO_TRY(file.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
  if (after == OldBytesAfter::kKept) KESTO_TRY(file.keep_rest_of_old_file(bytes.size()));
  return file.commit();
}

}  // namespace kesto
