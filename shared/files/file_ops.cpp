#include "shared/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "shared/files/host_io.h"

namespace kesto {
namespace {

// Creates a new file beside `path` for replace_file; returns its descriptor
// and name.
ErrorOr<int> create_beside(const std::filesystem::path& path, std::filesystem::path& made) {
  for (unsigned attempt = 0;; ++attempt) {
    made = path;
    made += "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".new";
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) return host_io::error_at(errno, made);
    if (attempt == 100) return Error{kPathFileAccessError};
  }
}

Status sync_folder(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return error_from_errno(errno);
  Status status = host_io::sync(fd);
  ::close(fd);
  return status;
}

// The new file keeps the old one's permissions.
Status keep_mode(int fd, const std::filesystem::path& old_file) {
  struct stat st {};
  if (::stat(old_file.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0)
    return error_from_errno(errno);
  return {};
}

}  // namespace

bool file_exists(const std::filesystem::path& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ErrorOr<std::uint64_t> file_length(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return host_io::error_at(errno, path);
  if (S_ISDIR(st.st_mode)) return Error{kPathFileAccessError};
  return static_cast<std::uint64_t>(st.st_size);
}

Status remove_file(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  if (::unlink(path.c_str()) != 0) return host_io::error_at(errno, path);
  return {};
}

Status rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.empty() || to.empty()) return Error{kBadFileName};
  if (::rename(from.c_str(), to.c_str()) == 0) {
    // The rename has happened; syncing its folder only makes it outlast a
    // power cut, so a folder that cannot be synced does not undo success.
    (void)sync_folder(to);
    return {};
  }
  int saved = errno;
  // A missing target folder is reported as such, not as a missing source.
  if (saved == ENOENT && file_exists(from)) return host_io::error_at(saved, to);
  return host_io::error_at(saved, from);
}

Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FileReplacement replacement = KESTO_TRY(FileReplacement::begin(path));
  KESTO_TRY_STATUS(
      replacement.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
  return replacement.commit();
}

ErrorOr<FileReplacement> FileReplacement::begin(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  std::filesystem::path made;
  int fd = KESTO_TRY(create_beside(path, made));
  FileReplacement replacement(path, std::move(made), fd);
  KESTO_TRY_STATUS(keep_mode(fd, path));
  return replacement;
}

FileReplacement::FileReplacement(std::filesystem::path path, std::filesystem::path made, int fd)
    : path_(std::move(path)), made_(std::move(made)), fd_(fd) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)), made_(std::move(other.made_)), fd_(std::exchange(other.fd_, -1)) {}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));
  ::unlink(made_.c_str());
}

Status FileReplacement::write(std::string_view bytes) {
  if (fd_ < 0) return Error{kBadFileNumber};
  return host_io::write_all(fd_, bytes.data(), bytes.size());
}

Status FileReplacement::commit() {
  if (fd_ < 0) return Error{kBadFileNumber};
  Status status = host_io::sync(fd_);
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && status && errno != EINTR) status = error_from_errno(errno);
  if (status && ::rename(made_.c_str(), path_.c_str()) != 0) status = host_io::error_at(errno, path_);
  if (!status) {
    ::unlink(made_.c_str());
    return status;
  }
  return sync_folder(path_);
}

}  // namespace kesto
