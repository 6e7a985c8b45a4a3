/*
 * Examines, removes, renames and backs up files by path, and replaces a file's whole content
 * through a new file. For a replacement, begin() opens the new file, write() appends to it, and
 * commit() flushes it, names it if needed and renames it over the target. Until that rename the
 * target keeps its old content, and a replacement dropped before commit() is discarded. A named
 * new file carries its process's pid, by which a later begin() finds and removes what ended
 * processes left behind. Failures come back as Error values that carry the operation and the path.
 */
#include "shared/files/file_ops.h"

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "shared/files/host_calls.h"
#include "shared/files/host_io.h"
#include "shared/files/unique_fd.h"

namespace kesto {
namespace {

// new_file_name writes this suffix and new_file_owner looks for it, so both follow a change here.
// It must stay a literal, because data() is used as a zero-terminated string.
constexpr std::string_view kNewSuffix = ".new";
constexpr std::size_t kCopyChunk = 64 * 1024;

// The name a replacement gives the new file: "<name>.<pid>-<attempt>.new".
std::filesystem::path new_file_name(const std::filesystem::path& path, unsigned attempt) {
  std::filesystem::path made = path;
  // Appended to the last component, so the new file lies in the target's own folder and the final
  // rename stays within it. Process 412 makes "CNAMES.412-0.new" first, then "CNAMES.412-1.new" if
  // that name is taken.
  made += "." + std::to_string(host::process_id()) + "-" + std::to_string(attempt) + kNewSuffix.data();
  return made;
}

// The pid of a folder entry named as a replacement names the new files of
// `name`; 0 for any other entry.
std::uint32_t new_file_owner(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.ends_with(kNewSuffix)) return 0;
  entry.remove_prefix(name.size());
  entry.remove_suffix(kNewSuffix.size());
  if (!entry.starts_with('.')) return 0;
  entry.remove_prefix(1);
  const std::size_t dash = entry.find('-');
  // What is left here should look like "412-0". Without a dash, without a pid ("-0") or without an
  // attempt number ("412-"), the entry is not ours.
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == entry.size()) return 0;
  std::uint32_t pid = 0;
  auto [end, ec] = std::from_chars(entry.data(), entry.data() + dash, pid);
  // The number must reach right up to the dash: "41x-0" stops early and an oversized pid sets
  // `ec`. A pid of 0 is refused because 0 is the answer for "no owner".
  if (ec != std::errc{} || end != entry.data() + dash || pid == 0) return 0;
  // The attempt's value is not needed, but it must be all digits: the caller deletes entries that
  // pass, so a near match must fail.
  for (char c : entry.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return pid;
}

// A bare file name has an empty parent path, which stands for the current directory and is spelled
// "." for the listing.
std::filesystem::path folder_of(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// New files of `path` whose process has ended: a replacement killed before
// its rename. A running process's new file is left to it.
void remove_dead_new_files(const std::filesystem::path& path) {
  const std::filesystem::path folder = folder_of(path);
  const std::string name = path.filename().string();
  std::vector<std::string> dead;
  // Names are collected first and removed after the listing, so the folder does not change while
  // it is being read.
  host::list_folder(folder, [&](std::string_view entry) {
    const std::uint32_t owner = new_file_owner(entry, name);
    if (owner > 0 && host::process_ended(owner)) dead.emplace_back(entry);
  });
  // A leftover that cannot be removed does not stop the new replacement, so the result is dropped.
  for (const std::string& entry : dead) (void)host::remove(folder / entry);
}

// Creates a new file beside `path` under a name of its own, in `made`.
ErrorOr<UniqueFd> create_beside(const std::filesystem::path& path, std::filesystem::path& made) {
  // Only a taken name leads to another try; any other failure ends the loop and is reported about
  // the target. Attempts run from 0 to 100, so 101 names are tried. On success `made` holds the
  // name that was created.
  for (unsigned attempt = 0;; ++attempt) {
    made = new_file_name(path, attempt);
    bool taken = false;
    ErrorOr<UniqueFd> fd = host::create_new(made, O_WRONLY, &taken);
    if (fd) return fd;
    if (!taken) return host_io::error_at(fd.error(), path, FileOperation::kCreate);
    if (attempt == 100) return Error{kPathFileAccessError}.about(FileOperation::kCreate, made.string());
  }
}

// Copies the file `from` into the new file `to`, flushed to the disk.
Status copy_into_fresh(const std::filesystem::path& from, const std::filesystem::path& to) {
  UniqueFd in = KESTO_TRY(host_io::open_file(from, O_RDONLY, host_io::Sharing::kRead));
  UniqueFd out = KESTO_TRY(host_io::create_fresh(to));
  std::vector<char> chunk(kCopyChunk);
  for (;;) {
    ErrorOr<std::size_t> n = host::read(in.get(), chunk);
    if (!n) return host_io::error_at(n.error(), from, FileOperation::kRead);
    if (*n == 0) break;
    if (Status written = host_io::write_all(out.get(), chunk.data(), *n); !written)
      return written.error().about(FileOperation::kWrite, to.string());
  }
  // Flushed and closed explicitly, because an error in writing may show only here and a destructor
  // could not report it.
  if (Status synced = host_io::sync(out.get()); !synced)
    return synced.error().about(FileOperation::kFlush, to.string());
  if (int e = out.close(); e != 0) return host_io::error_at(error_from_errno(e), to, FileOperation::kClose);
  return {};
}

}  // namespace

ErrorOr<std::filesystem::path> replaced_file(const std::filesystem::path& path) { return host::link_target(path); }

ErrorOr<FileIdentity> file_identity(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName};
  ErrorOr<host::FileStatus> status = host::status_at(path);
  if (!status) return host_io::error_at(status.error(), path, FileOperation::kMeasure);
  return status->identity;
}

// False also when the status cannot be read, for whatever reason, so false does not prove that the
// name is free. A folder gives false too.
bool file_exists(const std::filesystem::path& path) {
  if (path.empty()) return false;
  ErrorOr<host::FileStatus> status = host::status_at(path);
  return status && status->kind == host::FileKind::kRegular;
}

// Unlike file_exists, this tells the causes apart: a folder gives 75, and a failed status gives
// its own error.
ErrorOr<std::uint64_t> file_length(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kMeasure, "");
  ErrorOr<host::FileStatus> status = host::status_at(path);
  if (!status) return host_io::error_at(status.error(), path, FileOperation::kMeasure);
  if (status->kind == host::FileKind::kFolder)
    return Error{kPathFileAccessError}.about(FileOperation::kMeasure, path.string());
  return status->length;
}

Status remove_file(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kRemove, "");
  if (Status removed = host::remove(path); !removed)
    return host_io::error_at(removed.error(), path, FileOperation::kRemove);
  return {};
}

// Success means that the rename was done, not that it is already on the disk; commit() is stricter
// and returns a failed folder sync.
Status rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.empty() || to.empty()) return Error{kBadFileName}.about(FileOperation::kRename, from.string());
  Status renamed = host::rename_replacing(from, to);
  if (renamed) {
    // The rename has happened; syncing its folder only makes it outlast a
    // power cut, so a folder that cannot be synced does not undo success.
    (void)host::sync_folder(to);
    return {};
  }
  // A missing target folder is reported as such, not as a missing source.
  if (renamed.error().number == kFileNotFound && file_exists(from))
    return host_io::error_at(renamed.error(), to, FileOperation::kRename);
  return host_io::error_at(renamed.error(), from, FileOperation::kRename);
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  ErrorOr<FileIdentity> file_a = file_identity(a);
  ErrorOr<FileIdentity> file_b = file_identity(b);
  // If either file has an identity, both must have one and they must be equal; a file that exists
  // is never the same as one that cannot be examined.
  if (file_a || file_b) return file_a && file_b && *file_a == *file_b;
  std::error_code ec_a, ec_b;
  // Neither file could be examined, so the places are compared. The part of each path that exists
  // is resolved and the rest is tidied as text, so "new.txt" and "./new.txt" match. A path that
  // cannot be resolved gives false.
  const auto place_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec_a), ec_a);
  const auto place_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec_b), ec_b);
  return !ec_a && !ec_b && place_a == place_b;
}

NewFileAhead& NewFileAhead::operator=(NewFileAhead&& other) noexcept {
  // What this object held moves into a local first, so it is given up by that local's destructor
  // when the function returns and not overwritten by the moves below.
  NewFileAhead given_up(std::move(*this));
  folder_ = std::move(other.folder_);
  reserved_ = other.reserved_;
  fd_ = std::move(other.fd_);
  reserving_ = std::move(other.reserving_);
  return *this;
}

// Takes the file made ahead if it serves this path, else an unnamed file, else a named one beside
// the target.
ErrorOr<FileReplacement> FileReplacement::begin(const std::filesystem::path& path, NewFileAhead ahead) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  remove_dead_new_files(path);
  std::filesystem::path made;
  // Empty means that the host offers no unnamed file, which leads to create_beside; an error
  // inside is a real failure and is returned.
  std::optional<ErrorOr<UniqueFd>> unnamed;
  std::uint64_t reserved = 0;
  if (std::optional<UniqueFd> made_ahead = ahead.take_for(path)) {
    unnamed.emplace(std::move(*made_ahead));
    reserved = ahead.reserved_;
  } else {
    unnamed = host::create_unnamed(path);
    if (unnamed && !*unnamed) return host_io::error_at(unnamed->error(), path, FileOperation::kCreate);
  }
  // Only create_beside fills `made`. It stays empty for an unnamed file, and commit() and the
  // destructor tell the two kinds apart by that.
  UniqueFd fd = KESTO_TRY(unnamed ? std::move(*unnamed) : create_beside(path, made));
  // Built before the permissions are set, so that a failure there runs the destructor, which
  // closes and removes the new file.
  FileReplacement replacement(path, std::move(made), std::move(fd), reserved);
  if (Status kept = host::keep_permissions(replacement.fd_.get(), path); !kept)
    return kept.error().about(FileOperation::kWrite, replacement.new_file());
  return replacement;
}

FileReplacement::FileReplacement(std::filesystem::path path, std::filesystem::path made, UniqueFd fd,
                                 std::uint64_t reserved)
    : path_(std::move(path)), made_(std::move(made)), fd_(std::move(fd)), reserved_(reserved) {}

// An open descriptor means that commit() was not reached, as commit() closes it on success and
// failure alike. An unnamed file has no name to remove and goes away when closed.
FileReplacement::~FileReplacement() {
  if (fd_.is_open()) {
    (void)fd_.close();
    if (!made_.empty()) (void)host::remove(made_);
  }
}

// After commit() this gives 52. A failed write is not remembered, so the caller must stop on an
// error and not commit.
Status FileReplacement::write(std::string_view bytes) {
  if (!fd_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kWrite, new_file());
  if (Status written = host_io::write_all(fd_.get(), bytes.data(), bytes.size()); !written)
    return written.error().about(FileOperation::kWrite, new_file());
  // Counts complete writes only; commit() cuts reserved room down to this length.
  written_ += bytes.size();
  return {};
}

Status FileReplacement::name_new_file() {
  for (unsigned attempt = 0;; ++attempt) {
    const std::filesystem::path made = new_file_name(path_, attempt);
    bool taken = false;
    Status named = host::name_unnamed(fd_.get(), made, &taken);
    if (named) {
      // Set only once the name is ours, so that the clean-up in commit() cannot remove a file that
      // another process has under a name we tried.
      made_ = made;
      return {};
    }
    if (!taken || attempt == 100) return host_io::error_at(named.error(), made, FileOperation::kLink);
  }
}

// Each step runs only while the ones before it succeeded, except the close, which happens in any
// case. With 65536 bytes reserved and 1000 written, the file is first cut to 1000; with more
// written than reserved, its length is already right.
Status FileReplacement::commit() {
  if (!fd_.is_open()) return Error{kBadFileNumber}.about(FileOperation::kClose, new_file());
  // Room taken ahead past the end is given back.
  Status status = reserved_ > written_ ? host::set_length(fd_.get(), written_) : Status{};
  // The content must be on the disk before the rename, or a power cut could leave the target's
  // name on a file without its data.
  if (status) status = host_io::sync(fd_.get());
  if (!status) status = status.error().about(FileOperation::kWrite, new_file());
  // Naming needs the open descriptor, so it comes before the close.
  if (status && made_.empty()) status = name_new_file();
  // A close error is reported only when nothing failed earlier, so the first cause is kept.
  if (int e = fd_.close(); e != 0 && status)
    status = host_io::error_at(error_from_errno(e), new_file(), FileOperation::kClose);
  if (status) {
    if (Status renamed = host::rename_replacing(made_, path_); !renamed)
      status = host_io::error_at(renamed.error(), path_, FileOperation::kRename);
  }
  // The descriptor is closed by now and the destructor will do nothing, so the new file is removed
  // here; the target still has its old content.
  if (!status) {
    if (!made_.empty()) (void)host::remove(made_);
    return status;
  }
  // An error from here comes after the rename: the new content is already in place, but may not
  // outlast a power cut.
  return host::sync_folder(path_);
}

Status keep_backup(const std::filesystem::path& path, const std::filesystem::path& backup) {
  if (path.empty() || backup.empty()) return Error{kBadFileName}.about(FileOperation::kLink, backup.string());
  // A hard link cannot be made over an existing name, so the previous backup goes first; having
  // none is no error.
  if (Status removed = host::remove(backup); !removed && removed.error().number != kFileNotFound)
    return host_io::error_at(removed.error(), backup, FileOperation::kRemove);
  bool unsupported = false;
  // The link shares the file with `path`, so the backup keeps the old content only if `path` is
  // then replaced by a rename, as commit() does, and not written in place.
  Status linked = host::hard_link(path, backup, &unsupported);
  if (linked) return host::sync_folder(backup);
  // File systems without hard links (FAT, some network shares) get a copy.
  if (!unsupported) return host_io::error_at(linked.error(), backup, FileOperation::kLink);
  // The copy flushes its own content; the folder sync after it covers the new name.
  KESTO_TRY(copy_into_fresh(path, backup));
  return host::sync_folder(backup);
}

}  // namespace kesto
