#include "shared/files/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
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

// The name a replacement gives the new file: "<name>.<pid>-<attempt>.new".
std::filesystem::path new_file_name(const std::filesystem::path& path, unsigned attempt) {
  std::filesystem::path made = path;
  made += "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + kNewSuffix.data();
  return made;
}

// The pid of a folder entry named as a replacement names the new files of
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

// Room taken ahead on these is measured to make the writing cheaper: the
// memory file system's pages, ext4's extents. Elsewhere (network shares in
// particular) taking room may mean writing it.
bool room_ahead_pays(const std::filesystem::path& folder) {
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  return fs.f_type == TMPFS_MAGIC || fs.f_type == EXT4_SUPER_MAGIC;
}
// A menu of 65,535 conferences is about 13 MB; a stale file far larger than
// that gets no more room than this.
constexpr std::uint64_t kMostRoomAhead = 32 << 20;

Status sync_folder(const std::filesystem::path& path) {
  const std::filesystem::path folder = folder_of(path);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return host_io::error_at(errno, folder, FileOperation::kFlush);
  UniqueFd owned(fd);
  if (Status synced = host_io::sync(owned.get()); !synced)
    return synced.error().about(FileOperation::kFlush, folder.string());
  return {};
}

// The new file keeps the old one's permissions.
Status keep_mode(int fd, const std::filesystem::path& old_file) {
  struct stat st {};
  if (::stat(old_file.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) return error_from_errno(errno);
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

ErrorOr<std::filesystem::path> replaced_file(const std::filesystem::path& path) {
  // Link by link, so that a link to a file not made yet leads to where it
  // will be.
  constexpr int kMostLinks = 40;
  std::filesystem::path at = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (links == kMostLinks) return error_from_errno(ELOOP);
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) return error_from_errno(ec.value());
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  if (at == path) return path;
  std::error_code ec;
  std::filesystem::path target = std::filesystem::weakly_canonical(at, ec);
  if (ec) return error_from_errno(ec.value());
  return target;
}

ErrorOr<FileIdentity> file_identity(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return host_io::error_at(errno, path, FileOperation::kMeasure);
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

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
  ErrorOr<FileIdentity> file_a = file_identity(a);
  ErrorOr<FileIdentity> file_b = file_identity(b);
  if (file_a || file_b) return file_a && file_b && *file_a == *file_b;
  std::error_code ec_a, ec_b;
  const auto place_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec_a), ec_a);
  const auto place_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec_b), ec_b);
  return !ec_a && !ec_b && place_a == place_b;
}

NewFileAhead NewFileAhead::prepare(const std::filesystem::path& path) {
  NewFileAhead ahead;
  ErrorOr<std::filesystem::path> target = replaced_file(path);
  struct stat st {};
  if (!target || ::stat(target->c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return ahead;
  const std::filesystem::path folder = folder_of(*target);
  if (!room_ahead_pays(folder)) return ahead;
  std::optional<ErrorOr<UniqueFd>> unnamed = create_unnamed_beside(*target);
  if (!unnamed || !*unnamed) return ahead;
  ahead.folder_ = folder;
  ahead.fd_ = std::move(**unnamed);
  const std::uint64_t bytes = std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), kMostRoomAhead);
  // Only a help: room not taken is taken by the writing, which reports what
  // fails.
  try {
    ahead.reserving_ = std::jthread(
        [fd = ahead.fd_.get(), bytes] { (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)); });
    ahead.reserved_ = bytes;
  } catch (const std::system_error&) {
  }
  return ahead;
}

NewFileAhead& NewFileAhead::operator=(NewFileAhead&& other) noexcept {
  NewFileAhead given_up(std::move(*this));
  folder_ = std::move(other.folder_);
  reserved_ = other.reserved_;
  fd_ = std::move(other.fd_);
  reserving_ = std::move(other.reserving_);
  return *this;
}

std::optional<UniqueFd> NewFileAhead::take_for(const std::filesystem::path& path) {
  if (reserving_.joinable()) reserving_.join();
  struct stat made {
  }, folder{};
  if (!fd_.is_open() || folder_of(path) != folder_ || ::fstat(fd_.get(), &made) != 0 ||
      ::stat(folder_.c_str(), &folder) != 0 || made.st_dev != folder.st_dev)
    return std::nullopt;
  return std::move(fd_);
}

ErrorOr<FileReplacement> FileReplacement::begin(const std::filesystem::path& path, NewFileAhead ahead) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  remove_dead_new_files(path);
  std::filesystem::path made;
  std::optional<ErrorOr<UniqueFd>> unnamed;
  std::uint64_t reserved = 0;
  if (std::optional<UniqueFd> made_ahead = ahead.take_for(path)) {
    unnamed.emplace(std::move(*made_ahead));
    reserved = ahead.reserved_;
  } else {
    unnamed = create_unnamed_beside(path);
  }
  UniqueFd fd = KESTO_TRY(unnamed ? std::move(*unnamed) : create_beside(path, made));
  FileReplacement replacement(path, std::move(made), std::move(fd), reserved);
  if (Status kept = keep_mode(replacement.fd_.get(), path); !kept)
    return kept.error().about(FileOperation::kWrite, replacement.new_file());
  return replacement;
}

FileReplacement::FileReplacement(std::filesystem::path path, std::filesystem::path made, UniqueFd fd,
                                 std::uint64_t reserved)
    : path_(std::move(path)), made_(std::move(made)), fd_(std::move(fd)), reserved_(reserved) {}

FileReplacement::~FileReplacement() {
  if (fd_.is_open()) {
    (void)fd_.close();
    if (!made_.empty()) ::unlink(made_.c_str());
  }
}

Status FileReplacement::write(std::string_view bytes) {
  if (!fd_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kWrite, new_file());
  if (Status written = host_io::write_all(fd_.get(), bytes.data(), bytes.size()); !written)
    return written.error().about(FileOperation::kWrite, new_file());
  written_ += bytes.size();
  return {};
}

Status FileReplacement::name_new_file() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  for (unsigned attempt = 0;; ++attempt) {
    const std::filesystem::path made = new_file_name(path_, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, made.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      made_ = made;
      return {};
    }
    if (errno != EEXIST || attempt == 100) return host_io::error_at(errno, made, FileOperation::kLink);
  }
}

Status FileReplacement::commit() {
  if (!fd_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kClose, new_file());
  // Room taken ahead past the end is given back.
  Status status = reserved_ > written_ && ::ftruncate(fd_.get(), static_cast<off_t>(written_)) != 0
                      ? Status(error_from_errno(errno))
                      : host_io::sync(fd_.get());
  if (!status) status = status.error().about(FileOperation::kWrite, new_file());
  if (status && made_.empty()) status = name_new_file();
  if (int e = fd_.close(); e != 0 && status) status = host_io::error_at(e, new_file(), FileOperation::kClose);
  if (status && ::rename(made_.c_str(), path_.c_str()) != 0)
    status = host_io::error_at(errno, path_, FileOperation::kRename);
  if (!status) {
    if (!made_.empty()) ::unlink(made_.c_str());
    return status;
  }
  return sync_folder(path_);
}

Status keep_backup(const std::filesystem::path& path, const std::filesystem::path& backup) {
  if (path.empty() || backup.empty()) return Error{kBadFileName}.about(FileOperation::kLink, backup.string());
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return host_io::error_at(errno, backup, FileOperation::kRemove);
  if (::link(path.c_str(), backup.c_str()) == 0) return sync_folder(backup);
  const int saved = errno;
  // File systems without hard links (FAT, some network shares) get a copy.
  if (saved != EPERM && saved != EOPNOTSUPP && saved != EXDEV && saved != EMLINK)
    return host_io::error_at(saved, backup, FileOperation::kLink);
  KESTO_TRY(copy_into_fresh(path, backup));
  return sync_folder(backup);
}

}  // namespace kesto
