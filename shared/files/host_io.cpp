/*
 * Opens and creates files for the rest of the file layer, and turns bare host errors into errors
 * that name an operation and a path. An open passes three stages: the host's open, a look at what
 * was opened, and the lock tests. The descriptor is handed out only when all three succeed.
 */
#include "shared/files/host_io.h"

#include <fcntl.h>

#include <utility>

#include "shared/files/host_calls.h"
#include "shared/files/record_lock.h"

namespace kesto::host_io {
namespace {

// A bare name such as "menu.dat" has no parent to look at and does not count; a parent that is
// there but is no folder does.
bool folder_missing(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) return false;
  ErrorOr<host::FileStatus> status = host::status_at(folder);
  return !status || status->kind != host::FileKind::kFolder;
}

// Tests for a conflicting lock of another process. The suite's record locks
// are waited out: they last one read or write.
Status test_locks(int fd, Sharing sharing) {
  const bool reading = sharing != Sharing::kReadWrite;
  KESTO_TRY(wait_out_record_locks(fd, reading ? LockKind::kShared : LockKind::kExclusive));
  return host::hold_share(fd, sharing);
}

}  // namespace

Error error_at(Error error, const std::filesystem::path& path, FileOperation op) {
  if (error.number == kFileNotFound && folder_missing(path)) error = Error{kPathNotFound};
  return error.about(op, path.string());
}

ErrorOr<UniqueFd> open_file(const std::filesystem::path& path, int flags, Sharing sharing, std::uint64_t* length) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kOpen, "");
  ErrorOr<UniqueFd> opened = host::open(path, flags, sharing);
  if (!opened) return error_at(opened.error(), path, FileOperation::kOpen);
  UniqueFd fd = std::move(opened).value();
  // Asked of the descriptor, not the path, so that kind and length belong to the file opened even
  // if its name is moved meanwhile.
  ErrorOr<host::FileStatus> status = host::status_of(fd.get());
  Status usable;
  if (!status)
    usable = status.error();
  else if (status->kind == host::FileKind::kFolder ||
           (sharing == Sharing::kReadBriefly && status->kind != host::FileKind::kRegular))
    usable = Error{kPathFileAccessError};
  else
    usable = test_locks(fd.get(), sharing);
  if (!usable) return usable.error().about(FileOperation::kOpen, path.string());
  if (length != nullptr) *length = status->length;
  return fd;
}

ErrorOr<UniqueFd> create_fresh(const std::filesystem::path& path) {
  if (path.empty()) return Error{kBadFileName}.about(FileOperation::kCreate, "");
  // A name already free is no error. One that turns up between this and the creation makes
  // create_new fail, since that is exclusive.
  if (Status removed = host::remove(path); !removed && removed.error().number != kFileNotFound)
    return error_at(removed.error(), path, FileOperation::kRemove);
  ErrorOr<UniqueFd> made = host::create_new(path, O_RDWR);
  if (!made) return error_at(made.error(), path, FileOperation::kCreate);
  return made;
}

}  // namespace kesto::host_io
