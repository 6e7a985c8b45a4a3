#include "shared/files/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/host_io.h"
#include "shared/files/unique_fd.h"

namespace kesto {
namespace {

constexpr std::string_view kNewSuffix = ".new";
constexpr std::size_t kCopyChunk = 64 * 1024;

std::filesystem::path folder_of(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The name replace_file gives the new file: "<name>.<pid>-<attempt>.new".
std::filesystem::path new_file_name(const std::filesystem::path& path, unsigned attempt) {
  std::filesystem::path made = path;
  made += "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + kNewSuffix.data();
  return made;
}

// The pid of a folder entry named as replace_file names the new files of
// `name`; 0 for any other entry.
pid_t new_file_owner(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.ends_with(kNewSuffix)) return 0;
  entry.remove_prefix(name.size());
  entry.remove_suffix(kNewSuffix.size());
  if (!entry.starts_with('.')) return 0;
  entry.remove_prefix(1);
  const std::size_t dash = entry.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == entry.size()) return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(entry.data(), entry.data() + dash, pid);
  if (ec != std::errc{} || end != entry.data() + dash || pid <= 0) return 0;
  for (char c : entry.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return pid;
}

// New files of `path` whose process has ended: a replacement killed before
// its rename. A running process's new file is left to it.
void remove_dead_new_files(const std::filesystem::path& path) {
  const std::filesystem::path folder = folder_of(path);
  const std::string name = path.filename().string();
  std::vector<std::string> dead;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const pid_t owner = new_file_owner(entry->d_name, name);
      if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) dead.emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  for (const std::string& entry : dead) ::unlink((folder / entry).c_str());
}

// Creates a new file beside `path` under a name of its own, in `made`.
ErrorOr<UniqueFd> create_beside(const std::filesystem::path& path, std::filesystem::path& made) {
  for (unsigned attempt = 0;; ++attempt) {
    made = new_file_name(path, attempt);
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return UniqueFd(fd);
    if (errno != EEXIST && errno != EINTR) return host_io::error_at(errno, path, FileOperation::kCreate);
    if (attempt == 100) return Error{kPathFileAccessError}.about(FileOperation::kCreate, made.string());
  }
}

// An unnamed new file in the folder of `path`, which the system removes if
// the process dies before it is named; nullopt where the file system has
// none.
std::optional<ErrorOr<UniqueFd>> create_unnamed_beside(const std::filesystem::path& path) {
  int fd;
  do {
    fd = ::open(folder_of(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return ErrorOr<UniqueFd>(UniqueFd(fd));
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
  return ErrorOr<UniqueFd>(host_io::error_at(errno, path, FileOperation::kCreate));
}

Status sync_folder(const std::filesystem::path& path) {
  const std::filesystem::path folder = folder_of(path);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return host_io::error_at(errno, folder, FileOperation::kFlush);
  UniqueFd owned(fd);
  if (Status synced = host_io::sync(owned.get()); !synced)
    return synced.error().about(FileOperation::kFlush, folder.string());
  return {};
}

// Copies the file `from` into the new file `to`, flushed to the disk.
Status copy_into_fresh(const std::filesystem::path& from, const std::filesystem::path& to) {
  UniqueFd in = KESTO_TRY(host_io::open_file(from, O_RDONLY, host_io::Sharing::kRead));
  UniqueFd out = KESTO_TRY(host_io::create_fresh(to));
  std::vector<char> chunk(kCopyChunk);
  for (;;) {
    ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return host_io::error_at(errno, from, FileOperation::kRead);
    if (n == 0) break;
    if (Status written = host_io::write_all(out.get(), chunk.data(), static_cast<std::size_t>(n)); !written)
      return written.error().about(FileOperation::kWrite, to.string());
  }
  if (Status synced = host_io::sync(out.get()); !synced)
    return synced.error().about(FileOperation::kFlush, to.string());
  if (int e = out.close(); e != 0) return host_io::error_at(e, to, FileOperation::kClose);
  return {};
}

}  // namespace

bool file_exists(const std::filesystem::path& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ErrorOr<std::uint64_t> file_length(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kMeasure, "");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return host_io::error_at(errno, path, FileOperation::kMeasure);
  if (S_ISDIR(st.st_mode)) return Error{kPathFileAccessError}.about(FileOperation::kMeasure, path.string());
  return static_cast<std::uint64_t>(st.st_size);
}

Status remove_file(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kRemove, "");
  if (::unlink(path.c_str()) != 0) return host_io::error_at(errno, path, FileOperation::kRemove);
  return {};
}

Status rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.empty() || to.empty()) return Error{kBadFileName}.about(FileOperation::kRename, from.string());
  if (::rename(from.c_str(), to.c_str()) == 0) {
    // The rename has happened; syncing its folder only makes it outlast a
    // power cut, so a folder that cannot be synced does not undo success.
    (void)sync_folder(to);
    return {};
  }
  int saved = errno;
  // A missing target folder is reported as such, not as a missing source.
  if (saved == ENOENT && file_exists(from)) return host_io::error_at(saved, to, FileOperation::kRename);
  return host_io::error_at(saved, from, FileOperation::kRename);
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  const bool a_exists = ::stat(a.c_str(), &sa) == 0;
  const bool b_exists = ::stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (a_exists || b_exists) return false;
  std::error_code ec_a, ec_b;
  const auto place_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec_a), ec_a);
  const auto place_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec_b), ec_b);
  return !ec_a && !ec_b && place_a == place_b;
}

ErrorOr<Replacement> Replacement::begin(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  remove_dead_new_files(path);
  std::filesystem::path named;
  std::optional<ErrorOr<UniqueFd>> unnamed = create_unnamed_beside(path);
  UniqueFd fd = KESTO_TRY(unnamed ? std::move(*unnamed) : create_beside(path, named));
  Replacement replacement(std::move(fd), path, std::move(named));
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && ::fchmod(replacement.fd(), st.st_mode & 07777) != 0)
    return host_io::error_at(errno, path, FileOperation::kCreate);
  return replacement;
}

Replacement::Replacement(UniqueFd fd, std::filesystem::path path, std::filesystem::path named)
    : fd_(std::move(fd)), path_(std::move(path)), named_(std::move(named)) {}

Replacement::Replacement(Replacement&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::move(other.path_)), named_(std::exchange(other.named_, {})) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    drop();
    fd_ = std::move(other.fd_);
    path_ = std::move(other.path_);
    named_ = std::exchange(other.named_, {});
  }
  return *this;
}

Replacement::~Replacement() { drop(); }

void Replacement::drop() {
  (void)fd_.close();
  if (!named_.empty()) ::unlink(named_.c_str());
  named_.clear();
}

Status Replacement::name_new_file() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  for (unsigned attempt = 0;; ++attempt) {
    const std::filesystem::path made = new_file_name(path_, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, made.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named_ = made;
      return {};
    }
    if (errno != EEXIST || attempt == 100) return host_io::error_at(errno, made, FileOperation::kLink);
  }
}

Status Replacement::commit() {
  if (!fd_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kRename, path_.string());
  Status status = host_io::sync(fd_.get());
  if (!status) status = status.error().about(FileOperation::kFlush, path_.string());
  if (status && named_.empty()) status = name_new_file();
  if (int e = fd_.close(); e != 0 && status) status = host_io::error_at(e, path_, FileOperation::kClose);
  if (status && ::rename(named_.c_str(), path_.c_str()) != 0)
    status = host_io::error_at(errno, path_, FileOperation::kRename);
  if (!status) {
    drop();
    return status;
  }
  named_.clear();
  return sync_folder(path_);
}

Status replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  Replacement replacement = KESTO_TRY(Replacement::begin(path));
  if (Status written = host_io::write_all(replacement.fd(), reinterpret_cast<const char*>(bytes.data()), bytes.size());
      !written)
    return written.error().about(FileOperation::kWrite, path.string());
  return replacement.commit();
}

Status keep_backup(const std::filesystem::path& path, const std::filesystem::path& backup) {
  if (path.empty() || backup.empty()) return Error{kBadFileName}.about(FileOperation::kLink, backup.string());
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
    return host_io::error_at(errno, backup, FileOperation::kRemove);
  if (::link(path.c_str(), backup.c_str()) == 0) return sync_folder(backup);
  const int saved = errno;
  // File systems without hard links (FAT, some network shares) get a copy.
  if (saved != EPERM && saved != EOPNOTSUPP && saved != EXDEV && saved != EMLINK)
    return host_io::error_at(saved, backup, FileOperation::kLink);
  KESTO_TRY(copy_into_fresh(path, backup));
  return sync_folder(backup);
}

}  // namespace kesto
